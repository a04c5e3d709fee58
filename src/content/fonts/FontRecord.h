// What text showing needs of a font: its names and metrics, how its codes become text and how far each
// one moves the pen. Built once per font dictionary and call (see FontCache).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/fonts/CMap.h"
#include "content/fonts/CodeToText.h"
#include "content/interpreter/Matrix.h"

namespace zel::pivra::content {

enum class FontSubtype { kType1, kTrueType, kMMType1, kType3, kType0, kOther };

// The descriptor metrics (ISO 32000-1, 9.8), in glyph space units.
struct ZELFontMetrics {
  double ascent = 0;
  double capHeight = 0;
  double descent = 0;
  std::int32_t flags = 0;
  ZELRect fontBBox;  // normalised
  double italicAngle = 0;
  double stemV = 0;
  double leading = 0;
  double avgWidth = 0;
  double maxWidth = 0;
};

// Descriptor flags.
inline constexpr std::int32_t kFixedPitchFlag = 1;
inline constexpr std::int32_t kSerifFlag = 2;
inline constexpr std::int32_t kSymbolicFlag = 4;
inline constexpr std::int32_t kNonsymbolicFlag = 0x20;
inline constexpr std::int32_t kItalicFlag = 0x40;
inline constexpr std::int32_t kAllCapFlag = 0x10000;
inline constexpr std::int32_t kSmallCapFlag = 0x20000;

// Horizontal and vertical metrics of a CID, in thousandths (ISO 32000-1, 9.7.4.3).
struct CIDMetrics {
  double w0 = 1000;
  double w1 = -1000;
  double vx = 500;
  double vy = 880;
};

// One shown code: what it reads as and how it moves the pen.
struct DecodedGlyph {
  std::uint32_t code = 0;
  std::uint8_t codeLength = 1;
  std::uint16_t unitCount = 0;
  std::uint32_t firstUnit = 0;  // into DecodedText::units
  double width = 0;             // thousandths of text space; glyph space for Type 3 fonts
  CIDMetrics vertical;          // for vertical writing
};

struct DecodedText {
  std::vector<DecodedGlyph> glyphs;
  std::u16string units;
  void Clear() {
    glyphs.clear();
    units.clear();
  }
};

// A width of the file's, in whole glyph space units: widths are numbers of any size, and one beyond the range
// of the record's integers stands at its end rather than being converted into nothing defined.
inline std::int32_t WholeWidth(double width) {
  if (!std::isfinite(width)) return 0;
  return static_cast<std::int32_t>(std::clamp(width, -2147483648.0, 2147483647.0));
}

struct FontRecord {
  FontSubtype subtype = FontSubtype::kOther;
  std::string baseFont;  // without a subset prefix; the descendant's for Type0
  ZELFontMetrics metrics;
  std::int32_t spaceWidth = 0;
  bool hasToUnicode = false;
  bool hasDifferences = false;  // Encoding is a dictionary with Differences
  bool allCap = false;
  bool smallCap = false;
  bool symbolName = false;
  bool dingbatsName = false;
  bool wingdingsName = false;
  bool subsetFont = false;
  bool nonSymbolic = false;
  // What the base name says of the style ("Bold", "Black", "Italic", "Oblique"; W4, W5 and BBB of CJK faces).
  bool nameSaysBold = false;
  bool nameSaysCjkBold = false;
  bool nameSaysItalic = false;

  // Type 3 fonts: the glyph matrix and whether the font has a single glyph (mode 1) or more (mode 2).
  ZELMatrix fontMatrix{1, 0, 0, 1, 0, 0};
  int type3Kind = 0;

  // Simple fonts: the text and the width of every code.
  std::array<TextSpan, 256> codeText{};
  std::array<double, 256> widths{};
  std::u16string codeUnits;

  // Composite fonts.
  int cmapId = -2;
  bool vertical = false;
  const CMap* cmap = nullptr;            // held by the FontCache; null: two bytes a code, the code its CID
  const CMap* horizontalCmap = nullptr;  // for a vertical CMap, the horizontal one that serves the codes it lacks
  CMap embeddedSpaces;                   // the ToUnicode map's code space, when the font's CMap is not predefined
  const CidToUnicode* cidText = nullptr;
  std::vector<float> cidWidths;                                   // w0 by CID; beyond it defaultCID
  std::vector<std::pair<std::uint32_t, CIDMetrics>> cidVertical;  // W2, sorted by CID
  CIDMetrics defaultCID;

  ToUnicodeMap toUnicode;

  bool IsType3() const { return subtype == FontSubtype::kType3; }
  bool IsType0() const { return subtype == FontSubtype::kType0; }

  // Appends the glyphs of a shown string to out.
  void Decode(std::string_view codes, DecodedText& out) const;
};

}  // namespace zel::pivra::content
