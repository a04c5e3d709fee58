// Documents for the benchmark, written with computed offsets so that no file has to be shipped.
#pragma once

#include <string>

namespace pivra_bench {

// Writes a PDF of `pages` Letter pages, each with twenty lines of Helvetica text,
// to `path`.
void WriteSampleDocument(const std::string& path, int pages);

}  // namespace pivra_bench
