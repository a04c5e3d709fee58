// Cutting a document in two. Each part is the input less the other part's pages, made as DeletePagesBody
// makes it (see PageRemoval.h: the other part's pages stay in the file until it is optimised).
#pragma once

#include <cstdint>
#include <string>

namespace zel::pivra::processor {

// Whether each part is optimised before it takes its output's place.
enum class SplitParts { kAsWritten, kOptimized };

// Writes pages 0..page - 1 to `firstOutput` and the pages from `page` on to `secondOutput`; an empty
// output is not written. -3 for two outputs naming one file, or unless 1 <= page < page count. Both parts
// are made from the input as it was and are complete before either replaces its output: after a failure
// every file is as it was.
void SplitBody(const std::string& input, const std::string& firstOutput, const std::string& secondOutput,
               std::int32_t page, SplitParts parts);

}  // namespace zel::pivra::processor
