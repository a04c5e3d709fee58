// Documents for the benchmark, written with the tests' fixture builder so that no file has to be shipped.
#pragma once

#include <string>

namespace pivra_bench {

// Writes a PDF of `pages` Letter pages, each with twenty lines of Helvetica text,
// to `path`.
void WriteSampleDocument(const std::string& path, int pages);

}  // namespace pivra_bench
