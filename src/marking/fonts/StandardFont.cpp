#include "marking/fonts/StandardFont.h"

#include <tables/StandardFonts.h>

#include "marking/fonts/WinAnsiNames.h"

namespace zel::pivra::marking {

namespace {

using processor::CPDFProcException;
using processor::prcResult;

struct FontName {
  std::string_view baseFont;
  std::string_view resourceName;
  bool winAnsi;
};

constexpr std::array<FontName, 14> kFontNames = {{
    {"Helvetica", "F5", true},
    {"Helvetica-Bold", "F6", true},
    {"Helvetica-Oblique", "F7", true},
    {"Helvetica-BoldOblique", "F8", true},
    {"Courier", "F1", true},
    {"Courier-Bold", "F2", true},
    {"Courier-Oblique", "F4", true},
    {"Courier-BoldOblique", "F3", true},
    {"Times-Roman", "F9", true},
    {"Times-Bold", "F10", true},
    {"Times-Italic", "F11", true},
    {"Times-BoldItalic", "F12", true},
    {"Symbol", "F13", false},
    {"ZapfDingbats", "F14", false},
}};

// A text font in WinAnsiEncoding: each code the width of its glyph. The control codes measure as a space, the
// codes the encoding leaves empty as a bullet.
std::array<std::int16_t, 256> WinAnsiWidths(const tables::StandardFontMetrics& metrics) {
  const std::int16_t space = tables::GlyphWidth(metrics, "space").value_or(250);
  const std::int16_t empty = metrics.fixedPitch ? space : 350;
  std::array<std::int16_t, 256> widths{};
  for (std::size_t code = 0; code < widths.size(); ++code) {
    const std::string_view name = WinAnsiGlyphNames()[code];
    if (code < 32) {
      widths[code] = space;
    } else if (const auto width = name.empty() ? std::nullopt : tables::GlyphWidth(metrics, name)) {
      widths[code] = *width;
    } else {
      widths[code] = empty;
    }
  }
  return widths;
}

// Symbol and ZapfDingbats in their built-in encodings: each code the width of the glyph at that code.
std::array<std::int16_t, 256> BuiltInWidths(const tables::StandardFontMetrics& metrics, std::int16_t controls) {
  std::array<std::int16_t, 256> widths{};
  for (std::size_t code = 0; code < 32; ++code) widths[code] = controls;
  for (const auto& glyph : metrics.glyphs) {
    if (glyph.standardCode >= 0 && glyph.standardCode < 256) {
      widths[static_cast<std::size_t>(glyph.standardCode)] = glyph.width;
    }
  }
  return widths;
}

std::array<StandardFont, 14> MakeFonts() {
  std::array<StandardFont, 14> fonts{};
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    const FontName& name = kFontNames[i];
    const auto* metrics = tables::FindStandardFont(name.baseFont);
    if (!metrics) throw CPDFProcException(prcResult::kInternalError);
    const std::int16_t controls = name.baseFont == "Symbol" ? 250 : 0;
    fonts[i] = {name.baseFont, name.resourceName, name.winAnsi,
                name.winAnsi ? WinAnsiWidths(*metrics) : BuiltInWidths(*metrics, controls)};
  }
  return fonts;
}

}  // namespace

const StandardFont& GetStandardFont(processor::prcDefaultFont font) {
  static const std::array<StandardFont, 14> kFonts = MakeFonts();
  const auto index = static_cast<std::uint32_t>(font);
  if (index >= kFonts.size()) throw CPDFProcException(prcResult::kInvalidParameter);
  return kFonts[index];
}

double TextWidth(const StandardFont& font, std::string_view text, double size) {
  double total = 0;
  for (const char byte : text) total += font.widths[static_cast<std::uint8_t>(byte)];
  return total / 1000.0 * size;
}

}  // namespace zel::pivra::marking
