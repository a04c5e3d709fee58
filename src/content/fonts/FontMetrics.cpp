/*
 * Fills a ZELFontMetrics either from a font descriptor or from a fixed table of built-in rows, and
 * derives a usable glyph height and box from the result. A font without a descriptor takes two
 * steps: its name is first mapped to a standard one, then looked up by exact match, so skipping
 * the mapping would leave a name such as ArialMT unfound. The height and box functions fall back
 * in stages, so zeros left by missing entries don't reach their callers as an empty extent.
 * Nothing here keeps state between calls.
 */
#include "content/fonts/FontMetrics.h"

#include <algorithm>
#include <cmath>

#include "tables/StandardFonts.h"

namespace zel::pivra::content {

using objects::ZosHandle;
using objects::ZosObjType;

namespace {

// One em in glyph space: a thousand units (ISO 32000-1, 9.2.4).
constexpr double kEm = 1000;

// Truncation is toward zero on both sides: 718.9 becomes 718 and -207.9 becomes -207.
double Whole(const ZosHandle& value) { return IsNumber(value) ? std::trunc(value.Number()) : 0; }

// The box runs left, top, right, bottom, the order in which ZELRect is filled, and not the left,
// bottom, right, top of a FontBBox array. A new row has to keep that order.
struct StandardRow {
  std::string_view name;
  std::int32_t flags;
  double left, top, right, bottom, stemV, capHeight, ascent, descent, italicAngle;
};

// The built-in descriptors of the 14 fonts. Symbol and ZapfDingbats have no ascent, descent or cap height of
// their own, and every Flags value holds 0x10.
constexpr StandardRow kStandardRows[] = {
    {"Courier", 51, -6, 803, 639, -249, 51, 572, 627, -194, 0},
    {"Courier-Bold", 51, -88, 811, 697, -249, 106, 572, 627, -194, 0},
    {"Courier-BoldOblique", 115, -49, 811, 758, -249, 106, 572, 627, -194, -11},
    {"Courier-Oblique", 115, -49, 803, 749, -249, 51, 572, 627, -194, -11},
    {"Helvetica", 48, -166, 931, 1000, -225, 88, 718, 718, -207, 0},
    {"Helvetica-Bold", 48, -170, 962, 1003, -228, 140, 718, 718, -207, 0},
    {"Helvetica-BoldOblique", 112, -175, 962, 1114, -228, 140, 718, 718, -207, -12},
    {"Helvetica-Oblique", 112, -171, 931, 1116, -225, 88, 718, 718, -207, -12},
    {"Times-Bold", 50, -168, 935, 1000, -218, 139, 676, 683, -217, 0},
    {"Times-Roman", 50, -168, 898, 1000, -218, 84, 662, 683, -217, 0},
    {"Times-BoldItalic", 114, -200, 921, 996, -218, 121, 669, 683, -217, -15},
    {"Times-Italic", 114, -169, 883, 1010, -217, 76, 653, 683, -217, -15},
    {"Symbol", 20, -180, 1010, 1090, -293, 95, 0, 0, 0, 0},
    {"ZapfDingbats", 20, -1, 820, 981, -143, 100, 0, 0, 0, 0},
};

// Searches only what follows the family prefix, and the first style found wins. BoldItalic must
// therefore stand before Bold and Italic in each table: "Arial,BoldItalic" would otherwise stop at
// Bold and become Helvetica-Bold.
std::string MapFamily(const std::string& name, std::size_t prefix, const char* const (&styles)[3][2],
                      const char* plain) {
  const std::string rest = name.substr(prefix);
  for (const auto& style : styles) {
    if (rest.find(style[0]) != std::string::npos) return style[1];
  }
  return plain;
}

}  // namespace

ZELFontMetrics LoadFontDescriptor(const ZosHandle& descriptor) {
  ZELFontMetrics metrics;
  if (descriptor.Type() != ZosObjType::kDict) return metrics;
  metrics.ascent = Whole(descriptor.Value("Ascent"));
  metrics.capHeight = Whole(descriptor.Value("CapHeight"));
  metrics.descent = Whole(descriptor.Value("Descent"));
  metrics.flags = IsNumber(descriptor.Value("Flags")) ? descriptor.Value("Flags").Integer() : 0;
  metrics.italicAngle = Whole(descriptor.Value("ItalicAngle"));
  metrics.stemV = IsNumber(descriptor.Value("StemV")) ? descriptor.Value("StemV").Number() : 0;
  // A descriptor without a usable FontBBox keeps an empty box: Type 3 descriptors may omit it, and the box
  // only sizes the text's rectangles.
  const ZosHandle box = descriptor.Value("FontBBox");
  if (box.Type() == ZosObjType::kArray && box.ElementCount() >= 4) {
    double v[4];
    bool numbers = true;
    for (std::size_t i = 0; i < 4; ++i) {
      // One element that is no number discards the whole box, since Whole turns it into 0, which
      // would pass for a real edge.
      numbers = numbers && IsNumber(box.Element(i));
      v[i] = Whole(box.Element(i));
    }
    if (numbers) {
      // The array may name any two opposite corners, so the edges are sorted: [1000 -225 -166 931]
      // gives left -166, top 931, right 1000 and bottom -225.
      metrics.fontBBox = {std::min(v[0], v[2]), std::max(v[1], v[3]), std::max(v[0], v[2]), std::min(v[1], v[3])};
    }
  }
  // Stricter than Whole: a real number such as 500.0 reads as 0 here. For the average and maximum
  // width, 0 is what makes BuildSimpleFont work them out from the font's widths.
  const auto integer = [&](std::string_view key) {
    const ZosHandle value = descriptor.Value(key);
    return value.Type() == ZosObjType::kInteger ? static_cast<double>(value.Integer()) : 0.0;
  };
  // A negative average or maximum width says nothing: the widths themselves then give one.
  metrics.avgWidth = std::max(integer("AvgWidth"), 0.0);
  metrics.leading = integer("Leading");
  metrics.maxWidth = std::max(integer("MaxWidth"), 0.0);
  return metrics;
}

double GlyphAscent(const ZELFontMetrics& metrics) {
  // With ascent 700, cap height 0 and leading 33 this gives 667. The built-in Symbol row has
  // neither ascent nor cap height, so its height is the box top, 1010.
  double ascent = std::trunc(std::max(metrics.ascent, metrics.capHeight) - metrics.leading);
  if (ascent == 0) ascent = std::trunc(metrics.fontBBox.top);
  return ascent != 0 ? ascent : kEm;
}

ZELRect GlyphBox(const ZELFontMetrics& metrics) {
  const ZELRect& box = metrics.fontBBox;
  // Only equal edges count as no area, so a box with its top below its bottom, as a Type 3 font
  // with a flipped matrix can have, is returned as it stands.
  if (box.left != box.right && box.top != box.bottom) return box;
  return {0, kEm, kEm, 0};
}

bool GetStandardFontMetrics(std::string_view name, ZELFontMetrics& metrics) {
  for (const StandardRow& row : kStandardRows) {
    if (row.name != name) continue;
    // Clears the leading and the average and maximum width too, which the rows don't hold. When no
    // row matches, metrics is left untouched.
    metrics = {};
    metrics.flags = row.flags;
    metrics.fontBBox = {row.left, row.top, row.right, row.bottom};
    metrics.stemV = row.stemV;
    metrics.capHeight = row.capHeight;
    metrics.ascent = row.ascent;
    metrics.descent = row.descent;
    metrics.italicAngle = row.italicAngle;
    return true;
  }
  return false;
}

std::string MapToStandardName(const std::string& name) {
  static const char* const kArial[3][2] = {
      {"BoldItalic", "Helvetica-BoldOblique"}, {"Bold", "Helvetica-Bold"}, {"Italic", "Helvetica-Oblique"}};
  static const char* const kTimes[3][2] = {
      {"BoldItalic", "Times-BoldItalic"}, {"Italic", "Times-Italic"}, {"Bold", "Times-Bold"}};
  static const char* const kCourier[3][2] = {
      {"BoldItalic", "Courier-BoldOblique"}, {"Bold", "Courier-Bold"}, {"Italic", "Courier-Oblique"}};
  // Each number is the length of the prefix just tested and must change with it.
  // TimesNewRomanPS-BoldMT leaves PS-BoldMT and maps to Times-Bold; a name with no known style
  // word, such as ArialMT, gets the plain font.
  if (name.rfind("Arial", 0) == 0) return MapFamily(name, 5, kArial, "Helvetica");
  if (name.rfind("TimesNewRoman", 0) == 0) return MapFamily(name, 13, kTimes, "Times-Roman");
  if (name.rfind("CourierNew", 0) == 0) return MapFamily(name, 10, kCourier, "Courier");
  return name;
}

const tables::StandardFontMetrics* StandardFontTable(std::string_view name) { return tables::FindStandardFont(name); }

}  // namespace zel::pivra::content
