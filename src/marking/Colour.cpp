/*
 * Unpacks a 32-bit colour into fractions of one and prints them as operand text.
 */
#include "marking/Colour.h"

#include "marking/NumberText.h"
#include "objects/ZosSink.h"

namespace zel::pivra::marking {

std::optional<RgbColour> ColourFromValue(std::uint32_t value) {
  if ((value & 0xFF000000u) != 0) return std::nullopt;
  // 0x000080FF gives red 255/255 = 1, green 128/255, about 0.502, and blue 0.
  const auto component = [value](int shift) { return static_cast<double>((value >> shift) & 0xFFu) / 255.0; };
  return RgbColour{component(0), component(8), component(16)};
}

std::string ColourOperands(const RgbColour& colour) {
  return FormatReal(colour.red) + " " + FormatReal(colour.green) + " " + FormatReal(colour.blue);
}

}  // namespace zel::pivra::marking
