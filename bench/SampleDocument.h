// Documents for the benchmark, written with the tests' fixture builder so that no file has to be shipped.
#pragma once

#include <string>

namespace pivra_bench {

// Writes a PDF of `pages` Letter pages, each with twenty lines of Helvetica text,
// to `path`.
void WriteSampleDocument(const std::string& path, int pages);

// Shapes that stress the caches of a reader, each of Letter pages showing one word.
// Every page dictionary in one object stream and every page's resources in another, as producers that pack
// whole documents write them: each stream decodes to megabytes, and a walk of the pages reads both by turns.
void WritePackedObjectsDocument(const std::string& path, int pages);
// Every page directly under the root of the page tree, which holds the MediaBox and Resources that they
// inherit: from 200,000 pages on, the root alone is megabytes of syntax, read for each page's attributes.
void WriteFlatTreeDocument(const std::string& path, int pages);

}  // namespace pivra_bench
