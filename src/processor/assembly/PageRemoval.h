// Removing pages: a copy of the input with one incremental update appended (ISO 32000-1, 7.5.6), which
// takes the pages out of the page tree and clears what led to them (see PageRemovalCleanUp.h).
//
// The removed pages stay in the file, unreachable, with everything only they used: the result is no
// smaller than the input until it is optimised.
#pragma once

#include <cstdint>
#include <string>

namespace zel::pivra::processor {

// Removes the pages first..last (counted from 0, both included). -3 unless first <= last < page count
// and at least one page remains; -18 for an encrypted input.
void DeletePagesBody(const std::string& input, const std::string& output, std::uint32_t first, std::uint32_t last);

// Keeps the pages first..last and removes the others. -3 unless first <= last < page count; -18 for an
// encrypted input.
void ExtractPagesBody(const std::string& input, const std::string& output, std::uint32_t first, std::uint32_t last);

}  // namespace zel::pivra::processor
