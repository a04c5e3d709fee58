// The number texts of what the marking operations write.
#pragma once

#include <string>

#include "objects/ZosSink.h"

namespace zel::pivra::marking {

// Rounded to four decimals, halves away from zero, with trailing zeros and a bare point dropped:
// 12.5 gives "12.5", 3 gives "3", 0.123456 gives "0.1235". A value that rounds to zero gives "0".
std::string FormatReal(double value);

// Four decimals as formatted output rounds them, trailing zeros and a bare point dropped: the numbers
// of the drawing operators that place pictures. A small negative value keeps its sign: -0.00001 gives "-0".
std::string FormatReal2(double value);

}  // namespace zel::pivra::marking
