/*
 * Works out how a run of text is turned on the page and which entry of the page's font list it
 * belongs to. The font is built in two stages: what holds for a whole show is read once from the
 * font record into the context's ShowFont, then each phrase adds what its characters, boxes and
 * overprinting decide. The finished description is looked up among the page's fonts and appended
 * when no equal one is found. ShowText must clear the known flag at each show, or a phrase would
 * take on the font of the show before.
 */
#include "content/text/PhraseFont.h"

#include <cmath>

#include "content/fonts/CMap.h"
#include "content/fonts/GlyphNames.h"
#include "content/layout/PageLayoutContext.h"

namespace zel::pivra::content {

namespace {

int Sign(double value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

}  // namespace

// The matrices are applied from the glyph outwards: Type 3 font matrix, text matrix, CTM, then
// page matrix. Only the signs of the product choose the angle, so scale has no influence.
Orientation OrientationOf(const PageLayoutContext& context, const GlyphRunState& state) {
  ZELMatrix n = state.text.textMatrix;
  if (state.font.IsType3()) n = state.font.fontMatrix.Then(n);
  n = n.Then(state.graphics.ctm);
  if (context.pageMatrix) n = n.Then(*context.pageMatrix);
  int sa = Sign(n.a), sb = Sign(n.b), sc = Sign(n.c), sd = Sign(n.d);
  // This must be taken before the smaller pair of signs is cleared below, since it is what marks
  // text turned by an odd angle.
  const bool all = sa && sb && sc && sd;
  // The diagonal wins when both its terms are set. A turn of 45 degrees has all four terms set, so
  // it is filed under angle 0 and marked unusual; a plain slant, with b at 0, is angle 0 and not
  // unusual.
  if (sa && sd) {
    sb = sc = 0;
  } else if (sb && sc) {
    sa = sd = 0;
  }
  Orientation result;
  // A mirrored matrix, such as signs -1 and 1 on the diagonal, matches none of the four cases; it
  // keeps angle 0 and is reported as unusual.
  bool known = true;
  if (sa == 1 && sb == 0 && sc == 0 && sd == 1)
    result.angle = 0;
  else if (sa == 0 && sb == 1 && sc == -1 && sd == 0)
    result.angle = 90;
  else if (sa == -1 && sb == 0 && sc == 0 && sd == -1)
    result.angle = 180;
  else if (sa == 0 && sb == -1 && sc == 1 && sd == 0)
    result.angle = 270;
  else
    known = false;
  const bool horizontal = result.angle == 0 || result.angle == 180;
  // In upright text a slant shows in b or c, in text on its side in a or d. The test is against
  // exact zero, so the slightest slant counts.
  result.skewed = horizontal ? (n.b != 0 || n.c != 0) : (n.a != 0 || n.d != 0);
  result.unusual = all || !known;
  return result;
}

namespace {

// The part of a phrase's font that its show decides, which is all of it but what the phrase's text, its box
// and its overprinting add.
void ReadShowFont(PageLayoutContext& context, const GlyphRunState& state, const Orientation& orientation) {
  ShowFont& show = context.showFont;
  const FontRecord& record = state.font;
  const ZELFontMetrics& m = record.metrics;
  CZDOCFont& font = show.font;
  // The show's copy keeps -1; FindOrAddFont gives a real id to the entry it stores in the page.
  font.id = -1;
  font.name = record.baseFont;
  switch (record.subtype) {
    case FontSubtype::kTrueType:
      font.fontType = LayoutFontType::kTrueType;
      break;
    case FontSubtype::kType1:
      font.fontType = LayoutFontType::kType1;
      break;
    case FontSubtype::kMMType1:
      font.fontType = LayoutFontType::kMMType1;
      break;
    case FontSubtype::kType3:
      font.fontType = LayoutFontType::kType3;
      break;
    case FontSubtype::kType0:
      font.fontType = LayoutFontType::kType0;
      break;
    default:
      font.fontType = LayoutFontType::kOther;
      break;
  }
  std::uint32_t style = 0;
  if (m.flags & kItalicFlag) style |= kStyleItalic;
  if (m.flags & kFixedPitchFlag) style |= kStyleFixedPitch;
  // The name stands in for the serif flag where a descriptor does not set it.
  if ((m.flags & kSerifFlag) || record.baseFont.find("Times-Roman") != std::string::npos) style |= kStyleSerif;
  style |= (m.flags & kSymbolicFlag) ? kStyleSymbolic : kStyleUnicodeMapped;
  show.verticalByText = false;
  if (record.IsType0()) {
    style |= kStyleUnicodeMapped;
    if (record.vertical) {
      style |= kStyleVertical;
    } else {
      // A Type 0 font not set vertical may still show vertical forms, so the decision is left to
      // each phrase's text.
      show.verticalByText = true;
    }
  }
  const bool euro = record.baseFont.find("EuroSans") != std::string::npos ||
                    record.baseFont.find("EuroSerif") != std::string::npos ||
                    record.baseFont.find("EuroMono") != std::string::npos;
  int charset = 1;
  show.charsetByText = ShowFont::kFixed;
  // These names outrank the CMap and the ToUnicode map in choosing the charset.
  if (record.symbolName || record.dingbatsName || euro) {
    style |= kStyleUnicodeMapped;
    charset = record.symbolName ? 2 : record.dingbatsName ? 3 : 1;
  } else if (record.IsType0()) {
    switch (PredefinedCMapScript(record.cmapId)) {
      case CMapScript::kJapanese:
        charset = 14;
        break;
      case CMapScript::kTraditionalChinese:
        charset = 16;
        break;
      case CMapScript::kSimplifiedChinese:
        charset = 15;
        break;
      case CMapScript::kKorean:
        charset = 17;
        break;
      case CMapScript::kNone:
        // With no predefined CMap to name a script, FindOrAddFont chooses from the characters, and
        // the 0 set next is then not used.
        if (record.cmapId == 0) show.charsetByText = ShowFont::kCjkOrLetterlike;
        charset = 0;
        break;
    }
  } else if (record.hasToUnicode) {
    style |= kStyleUnicodeMapped;
    show.charsetByText = ShowFont::kCjk;
  } else {
    charset = !record.hasDifferences && (m.flags & kSymbolicFlag) ? 0 : 1;
  }
  show.charset = charset;
  if (record.nameSaysBold || m.stemV > 100) style |= kStyleBold;
  // Upright glyphs slanted by the matrix look italic, so they are recorded as such.
  if (record.nameSaysItalic || orientation.skewed) style |= kStyleItalic;
  show.style = style;
  // PDF gives a negative angle to fonts that lean right, so -12 is stored as a slant of 12.
  font.slant = static_cast<float>(-m.italicAngle);
  double scale = 0.001;
  if (record.IsType3()) {
    const double height = m.fontBBox.bottom - m.fontBBox.top;
    // Type 3 glyph space has no fixed thousandth. A font box 750 high gives 1/750, so an average
    // width of 375 becomes 0.5; a flat box falls back on the font matrix, which avoids a division
    // by zero.
    scale = height != 0 ? std::fabs(1 / height) : std::fabs(record.fontMatrix.a + record.fontMatrix.c);
  }
  const auto s = static_cast<float>(scale);
  font.widthFactor = static_cast<float>(s * m.avgWidth);
  font.maxWidth = static_cast<float>(s * m.maxWidth);
  // A descent of 0 counts as not given, and the font box's bottom replaces it if it lies below the
  // baseline. The sign is dropped: -200 at a thousandth is stored as 0.2.
  const double descent = m.descent != 0 ? m.descent : (m.fontBBox.bottom < 0 ? m.fontBBox.bottom : 0);
  font.descent = static_cast<float>(std::fabs(s * descent));
  show.known = true;
}

}  // namespace

std::uint32_t FindOrAddFont(PageLayoutContext& context, const GlyphRunState& state, std::u16string_view text,
                            const Orientation& orientation, bool overstruck, CZDOCRect rectA, CZDOCRect rectB) {
  if (!context.showFont.known) ReadShowFont(context, state, orientation);
  ShowFont& show = context.showFont;
  const FontRecord& record = state.font;
  // This is the show's own copy, reused for each phrase. Style, charset and both excesses are all
  // set anew below, so nothing carries over from the phrase before.
  CZDOCFont& font = show.font;
  std::uint32_t style = show.style;
  if (show.verticalByText && ContainsCJKCompatFormChar(text)) style |= kStyleVertical;
  int charset = show.charset;
  if (show.charsetByText == ShowFont::kCjkOrLetterlike) {
    charset = ContainsCJKChar(text) || ContainsLetterlikeChar(text) ? 14 : 1;
  } else if (show.charsetByText == ShowFont::kCjk) {
    charset = ContainsCJKChar(text) ? 14 : 1;
  }
  // Text printed twice in place looks heavier, so an overstruck run gets a bold font, separate
  // from the plain one.
  if ((charset == 14 && record.nameSaysCjkBold) || overstruck) style |= kStyleBold;
  font.style = style;
  font.charsetClass = charset;
  // The boxes, passed by value, are turned back upright so that top and bottom mean ascent and
  // descent.
  if (orientation.angle != 0) {
    rectA.Rotate(-orientation.angle);
    rectB.Rotate(-orientation.angle);
  }
  // Cutting to tenths keeps tiny differences between boxes from making new fonts: 2.37 and 2.31
  // both become 2.3.
  font.ascentExcess = static_cast<float>(std::trunc(10 * (rectB.top - rectA.top)) / 10);
  font.descentExcess = static_cast<float>(std::trunc(10 * (rectA.bottom - rectB.bottom)) / 10);

  auto& fonts = context.page.fonts;
  // The font of the phrase before, when this phrase's is the same, is the first equal one still.
  if (context.lastFont && fonts[*context.lastFont].IsSameFont(font)) return *context.lastFont;
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    if (fonts[i].IsSameFont(font)) {
      context.lastFont = static_cast<std::uint32_t>(i);
      return static_cast<std::uint32_t>(i);
    }
  }
  fonts.push_back(font);
  // The id comes from the context's counter and the return value is the position in the list;
  // phrases store the position.
  fonts.back().id = context.nextFontId++;
  context.lastFont = static_cast<std::uint32_t>(fonts.size() - 1);
  return static_cast<std::uint32_t>(fonts.size() - 1);
}

}  // namespace zel::pivra::content
