// Turning pages: a copy of the input with one incremental update (ISO 32000-1, 7.5.6) that holds a
// revision of each turned page, its Rotate entry (7.7.3.3) set; nothing else of the file is rewritten.
#pragma once

#include <pivra/PDFProcessor.h>

#include <cstdint>
#include <string>

namespace zel::pivra::processor {

// Turns the pages first..last (counted from 0, both included) clockwise by `rotation` further than they
// are now displayed, their inherited rotation included. -3 for a rotation outside the enumeration, or
// unless first <= last < page count; -18 for an encrypted input. No turn at all copies the input as it is,
// without opening it, and leaves an output that is the input itself untouched.
void RotatePageRange(const std::string& input, const std::string& output, std::uint32_t first, std::uint32_t last,
                     prcPageRotation rotation);

}  // namespace zel::pivra::processor
