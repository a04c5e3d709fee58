// Simple fonts (ISO 32000-1, 9.6): a code is one byte; its text comes from the ToUnicode map, or else from
// the glyph name that the encoding gives it; its width from Widths or the standard font's metrics.
#include <algorithm>
#include <array>
#include <cmath>

#include "content/fonts/FontBuilding.h"
#include "content/fonts/FontEncoding.h"
#include "content/fonts/FontMetrics.h"
#include "content/fonts/GlyphNames.h"
#include "tables/Encodings.h"
#include "tables/StandardFonts.h"

namespace zel::pivra::content {

using objects::ZosHandle;
using objects::ZosObjType;
using tables::BaseEncoding;

namespace {

bool EuroNamed(const std::string& name) {
  return name.find("EuroSans") != std::string::npos || name.find("EuroSerif") != std::string::npos ||
         name.find("EuroMono") != std::string::npos;
}

void ReadWidths(const ZosHandle& font, FontRecord& record, const GlyphNames& names, const std::string& standard) {
  const ZosHandle widths = font.Value("Widths");
  if (widths.Type() == ZosObjType::kArray) {
    const int first = font.Value("FirstChar").Integer();
    double missing = 0;
    const ZosHandle descriptor = font.Value("FontDescriptor");
    if (descriptor.Value("MissingWidth").Type() != ZosObjType::kNone)
      missing = descriptor.Value("MissingWidth").Number();
    for (int c = 0; c < 256; ++c) {
      const long j = static_cast<long>(c) - first;
      record.widths[static_cast<std::size_t>(c)] = j >= 0 && static_cast<std::size_t>(j) < widths.ElementCount()
                                                       ? widths.Element(static_cast<std::size_t>(j)).Number()
                                                       : missing;
    }
    return;
  }
  // The standard fonts need no Widths (ISO 32000-1, 9.6.2.1); another font without them is measured as
  // Helvetica, which is better than losing its text.
  const tables::StandardFontMetrics* table = StandardFontTable(standard);
  if (!table) table = StandardFontTable("Helvetica");
  if (!table) return;
  for (std::size_t c = 0; c < 256; ++c) {
    const auto width = tables::GlyphWidth(*table, names[c]);
    record.widths[c] = width ? *width : 0;
  }
}

// An array of exactly `count` numbers; a box or matrix of any other form is not used.
bool IsNumberArray(const ZosHandle& array, std::size_t count) {
  if (array.Type() != ZosObjType::kArray || array.ElementCount() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const ZosObjType type = array.Element(i).Type();
    if (type != ZosObjType::kInteger && type != ZosObjType::kReal) return false;
  }
  return true;
}

void StoreText(FontRecord& record, std::size_t code, std::u16string_view text) {
  std::u16string kept;
  for (const char16_t unit : text) {
    // U+0000 and U+FFFF are no characters: they never reach the text.
    if (unit != 0 && unit != 0xFFFF) kept.push_back(unit);
  }
  record.codeText[code] = {static_cast<std::uint32_t>(record.codeUnits.size()),
                           static_cast<std::uint32_t>(kept.size())};
  record.codeUnits += kept;
}

// ISO 32000-1, 9.6.5: the box of a Type 3 font encloses all its glyphs, and one of zeros tells nothing of
// them. Nor does one a tenth of the glyphs' average advance or less both across and up (producers write a box
// of one unit when they knew none): it could not hold the glyphs that those advances space out. Such glyphs
// are measured as squares of the average advance, upright through the font matrix; the size of text space
// alone says nothing of them, since the font matrix of a Type 3 font may scale its glyphs to any size.
void MeasureGlyphsByAdvance(FontRecord& record) {
  ZELRect& box = record.metrics.fontBBox;
  const double advance = record.metrics.avgWidth;
  if (10 * std::fabs(box.right - box.left) > advance || 10 * std::fabs(box.top - box.bottom) > advance) return;
  box = {0, record.fontMatrix.d < 0 ? -advance : advance, advance, 0};
}

}  // namespace

// The texts of all codes. `nameTable` holds the glyph names decoding looks at.
void DecodeCodes(FontRecord& record, const GlyphNames& nameTable, bool caseB) {
  const bool euro = !caseB && EuroNamed(record.baseFont);
  std::u16string text;
  for (std::size_t c = 0; c < 256; ++c) {
    text.clear();
    std::u16string_view mapped;
    if (record.toUnicode.Find(static_cast<std::uint32_t>(c), 1, mapped) ||
        record.toUnicode.FindNumbered(static_cast<std::uint32_t>(c), 1, mapped)) {
      text = mapped;
    } else if (euro) {
      text = c == 32 ? u" " : u"\u20AC";
      // NOLINTNEXTLINE(bugprone-branch-clone): the tests are ordered, an unnamed code is a space before all else
    } else if (nameTable[c] == ".notdef" || nameTable[c].empty()) {
      text = u" ";
    } else if (!AppendGlyphText(nameTable[c], text)) {
      text = u"?";
    } else if (caseB && text.size() == 1 && (text[0] == 10 || text[0] == 13)) {
      text = u" ";
    }
    StoreText(record, c, text);
  }
}

void BuildSimpleFont(const ZosHandle& font, FontRecord& record, int platform) {
  const EncodingChoice choice = ReadEncoding(font);
  record.hasDifferences = !choice.differences.IsEmpty();
  const ZosHandle descriptor = font.Value("FontDescriptor");
  const std::string standard = MapToStandardName(record.baseFont);
  record.nonSymbolic = descriptor.Type() == ZosObjType::kDict
                           ? (descriptor.Value("Flags").Integer() & kNonsymbolicFlag) != 0
                           : IsStandardName(standard) && standard != "Symbol" && standard != "ZapfDingbats";
  if (record.nonSymbolic)
    record.metrics.flags &= ~kSymbolicFlag;
  else
    record.metrics.flags |= kSymbolicFlag;

  GlyphNames names;
  if (record.hasDifferences) {
    CopyTable(choice.named ? choice.encoding : GuessedEncoding(record, platform, true), names);
    ApplyDifferences(choice.differences, names, record.dingbatsName);
  } else if (record.nonSymbolic) {
    BaseEncoding base = choice.named ? choice.encoding : BaseEncoding::kStandard;
    if (!choice.named && font.Value("Encoding").Type() == ZosObjType::kDict) {
      base = BaseEncoding::kStandard;
    } else if (!choice.named) {
      if (standard == "Symbol" || standard == "ZapfDingbats" || record.baseFont == "Wingdings") {
        base = (record.metrics.flags & kNonsymbolicFlag) ? BaseEncoding::kStandard : BaseEncoding::kWinAnsi;
      } else if (record.subtype == FontSubtype::kTrueType && !IsStandardName(standard)) {
        base = BaseEncoding::kMacRoman;
      }
    }
    CopyTable(base, names);
  } else if (record.symbolName) {
    CopyTable(BaseEncoding::kSymbol, names);
  } else if (record.dingbatsName) {
    CopyTable(BaseEncoding::kZapfDingbats, names);
  } else {
    CopyTable(choice.named ? choice.encoding : BaseEncoding::kWinAnsi, names);
  }

  const bool symbolNamed = record.baseFont.rfind("Symbol", 0) == 0;
  const bool caseB = record.nonSymbolic || symbolNamed || record.baseFont == "ZapfDingbats";
  if (caseB || record.hasDifferences) {
    DecodeCodes(record, names, caseB);
  } else {
    GlyphNames guessed;
    const bool platformGuess = !(platform == 0 || record.symbolName || record.dingbatsName || record.wingdingsName);
    CopyTable(choice.named    ? choice.encoding
              : platformGuess ? GuessedEncoding(record, platform, false)
                              : BaseEncoding::kWinAnsi,
              guessed);
    DecodeCodes(record, guessed, false);
    names = guessed;
  }
  ReadWidths(font, record, names, standard);

  if (record.metrics.maxWidth == 0 || record.metrics.avgWidth == 0) {
    int count = 0;
    float sum = 0;
    for (const double w : record.widths) {
      if (w <= 0) continue;
      ++count;
      sum += static_cast<float>(w);
      record.metrics.maxWidth = std::max(record.metrics.maxWidth, w);
    }
    if (count > 0) record.metrics.avgWidth = std::trunc(sum / static_cast<float>(count) + 0.5);
  }
  if (record.metrics.maxWidth == 0) record.metrics.maxWidth = 1000;
  if (record.metrics.avgWidth == 0) record.metrics.avgWidth = 1000;

  std::size_t spaceCode = 32;
  if (record.nonSymbolic) {
    for (std::size_t c = 0; c < 256; ++c) {
      if (names[c] == "space") {
        spaceCode = c;
        break;
      }
    }
  }
  record.spaceWidth = WholeWidth(record.widths[spaceCode]);
  if (record.spaceWidth == 0) record.spaceWidth = WholeWidth(record.metrics.avgWidth);
}

void BuildType3Font(const ZosHandle& font, FontRecord& record, int platform) {
  const EncodingChoice choice = ReadEncoding(font);
  record.hasDifferences = !choice.differences.IsEmpty();
  record.metrics.flags |= kSymbolicFlag;
  const ZosHandle box = font.Value("FontBBox");
  if (IsNumberArray(box, 4)) {
    record.metrics.fontBBox = {box.Element(0).Number(), box.Element(3).Number(), box.Element(2).Number(),
                               box.Element(1).Number()};
  } else {
    record.metrics.fontBBox = {};
  }
  const ZosHandle matrix = font.Value("FontMatrix");
  if (IsNumberArray(matrix, 6)) {
    record.fontMatrix = {matrix.Element(0).Number(), matrix.Element(1).Number(), matrix.Element(2).Number(),
                         matrix.Element(3).Number(), matrix.Element(4).Number(), matrix.Element(5).Number()};
  }
  const int first = font.Value("FirstChar").Integer();
  const ZosHandle widths = font.Value("Widths");
  for (std::size_t i = 0; i < widths.ElementCount(); ++i) {
    const long code = first + static_cast<long>(i);
    if (code >= 0 && code < 256) record.widths[static_cast<std::size_t>(code)] = widths.Element(i).Number();
  }
  int count = 0;
  float sum = 0;
  double maxWidth = 0;
  for (const double w : record.widths) {
    if (w <= 0) continue;
    ++count;
    sum += static_cast<float>(w);
    maxWidth = std::max(maxWidth, w);
  }
  record.metrics.maxWidth = maxWidth == 0 ? 1.0 : maxWidth;
  record.metrics.avgWidth = count > 0 ? sum / static_cast<float>(count) + 0.5 : 1.0;
  if (count > 0) MeasureGlyphsByAdvance(record);
  const ZosHandle firstChar = font.Value("FirstChar");
  const ZosHandle lastChar = font.Value("LastChar");
  record.type3Kind = firstChar.Integer() == lastChar.Integer() && firstChar.Integer() != -1 ? 1 : 2;

  GlyphNames names;
  CopyTable(GuessedEncoding(record, platform, true), names);
  if (record.hasDifferences) ApplyDifferences(choice.differences, names, record.dingbatsName);
  DecodeCodes(record, names, false);
  record.spaceWidth = WholeWidth(record.widths[32]);
  if (record.spaceWidth == 0) record.spaceWidth = WholeWidth(record.metrics.avgWidth);
}

}  // namespace zel::pivra::content
