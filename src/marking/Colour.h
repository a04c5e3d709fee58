// The colours of the marking operations: a 32-bit value laid out as 0x00BBGGRR.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zel::pivra::marking {

struct RgbColour {
  double red = 0;
  double green = 0;
  double blue = 0;
};

// The components from 0 to 1; none when any bit of the highest byte is set (the value means "no colour").
std::optional<RgbColour> ColourFromValue(std::uint32_t value);

// "r g b", each component by FormatReal.
std::string ColourOperands(const RgbColour& colour);

}  // namespace zel::pivra::marking
