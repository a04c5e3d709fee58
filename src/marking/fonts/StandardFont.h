// The 14 standard Type 1 fonts that the marking operations write text in (ISO 32000-1, 9.6.2.2), by
// their place in prcDefaultFont, with the advance widths of their single-byte codes.
#pragma once

#include <pivra/PDFProcessor.h>

#include <array>
#include <cstdint>
#include <string_view>

namespace zel::pivra::marking {

struct StandardFont {
  std::string_view baseFont;      // the PostScript name, without the slash
  std::string_view resourceName;  // the name page text gives the font first, without the slash
  bool winAnsi;                   // WinAnsiEncoding; otherwise the font's built-in encoding
  // Advance widths by byte code, in thousandths of the font size.
  std::array<std::int16_t, 256> widths;
};

// The font of the value. Raises -3 for a value outside the enumeration.
const StandardFont& GetStandardFont(processor::prcDefaultFont font);

// The width of the text's bytes at the size, in points.
double TextWidth(const StandardFont& font, std::string_view text, double size);

}  // namespace zel::pivra::marking
