/*
 * Settles the glyph name of each of a font's 256 codes. ReadEncoding reports the base encoding
 * that the font names and its Differences array, and GuessedEncoding picks a table where none is
 * named. CopyTable fills the names from a table, and ApplyDifferences then overwrites single
 * codes. The copy has to come first, because numeric glyph names are resolved against the names as
 * they stand when ApplyDifferences begins.
 */
#include "content/fonts/FontEncoding.h"

#include "content/fonts/FontMetrics.h"
#include "content/fonts/GlyphNames.h"
#include "platform/Lifetime.h"

namespace zel::pivra::content {

using objects::ZosHandle;
using objects::ZosObjType;
using tables::BaseEncoding;

namespace {

// Leaves the encoding as it was when the name is none of the three.
bool NamedEncoding(std::string_view name, BaseEncoding& encoding) {
  if (name == "StandardEncoding")
    encoding = BaseEncoding::kStandard;
  else if (name == "WinAnsiEncoding")
    encoding = BaseEncoding::kWinAnsi;
  else if (name == "MacRomanEncoding")
    encoding = BaseEncoding::kMacRoman;
  else
    return false;
  return true;
}

// The digits of a numeric glyph name (G41, MT123, C65) and the radix they suggest: 10, 16, 0 undecided or -1.
int ClassifyDigits(std::string_view digits) {
  int value = 0;
  // A hexadecimal letter settles the radix at once. Without one, "41" is undecided, "123" is
  // decimal and "300" is refused as being above 255.
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    const char c = *it;
    if (c >= '0' && c <= '9') continue;
    if ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')) return 16;
    return -1;
  }
  for (const char c : digits) value = value * 10 + (c - '0');
  if (value > 255) return -1;
  return digits.size() <= 2 ? 0 : 10;
}

// Only the prefix and the total length are checked, which leaves one to four characters that need
// not be digits. The result points into the name, so the name must outlive it.
std::string_view NumericDigits(std::string_view name PIVRA_LIFETIMEBOUND) {
  if (name.size() >= 2 && name.size() <= 5 && name[0] == 'G') return name.substr(1);
  if (name.size() >= 3 && name.size() <= 6 && name.substr(0, 2) == "MT") return name.substr(2);
  if (name.size() >= 2 && name.size() <= 5 && name[0] == 'C') return name.substr(1);
  return {};
}
template <platform::TemporaryText Text>
std::string_view NumericDigits(Text&&) = delete;

int ParseDigits(std::string_view digits, int radix) {
  int value = 0;
  bool any = false;
  for (const char c : digits) {
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (radix == 16 && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else if (radix == 16 && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    // Stops at the first character that is no digit of the radix and keeps the value so far: "4A"
    // is 74 in radix 16 but 4 in radix 10.
    if (digit < 0 || digit >= radix) break;
    value = value * radix + digit;
    any = true;
    if (value > 0xFFFF) break;
  }
  return any ? value : -1;
}

// "a" and a decimal code, as TeX's bitmap fonts name their glyphs: outside ZapfDingbats, whose glyphs the
// glyph list names so, the code of the glyph's character.
int CodeName(std::string_view name) {
  // One to three decimal digits may follow the letter: "a65" gives 65, while "a256" gives -1.
  if (name.size() < 2 || name.size() > 4 || name[0] != 'a') return -1;
  int value = 0;
  for (const char c : name.substr(1)) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value <= 255 ? value : -1;
}

}  // namespace

void CopyTable(BaseEncoding encoding, GlyphNames& names) {
  const auto table = tables::EncodingGlyphNames(encoding);
  for (std::size_t c = 0; c < 256; ++c) names[c] = std::string(table[c]);
}

bool IsStandardName(std::string_view name) { return StandardFontTable(name) != nullptr; }

// Differences over the base names (ISO 32000-1, 9.6.6.1). Names of the numeric forms (G41, C65) that
// some producers give stand for the base name at that number.
void ApplyDifferences(const ZosHandle& differences, GlyphNames& names, bool dingbats) {
  // Numeric names look up this copy, so an entry already changed by the array does not affect a
  // later one that refers to its code.
  const GlyphNames base = names;
  int radix = 0;
  // The first name that is clearly decimal or hexadecimal sets the radix for the whole array. In
  // [1 /G41 /G4A] the first name is undecided and the second gives 16, so G41 stands for code 65.
  for (std::size_t i = 0; i < differences.ElementCount() && radix == 0; ++i) {
    const ZosHandle item = differences.Element(i);
    if (item.Type() != ZosObjType::kName) continue;
    const std::string name = item.Name();
    const std::string_view digits = NumericDigits(name);
    const int kind = digits.empty() ? -1 : ClassifyDigits(digits);
    if (kind == 10 || kind == 16) radix = kind;
  }
  if (radix == 0) radix = 10;
  int code = 0;
  for (std::size_t i = 0; i < differences.ElementCount(); ++i) {
    const ZosHandle item = differences.Element(i);
    if (item.Type() == ZosObjType::kInteger) {
      code = item.Integer();
      continue;
    }
    if (item.Type() != ZosObjType::kName) continue;
    // A name placed outside 0 to 255 ends the whole array, even if a later integer would lead back
    // into range.
    if (code < 0 || code > 255) break;
    const std::string name = item.Name();
    if (const int numbered = dingbats ? -1 : CodeName(name); numbered >= 0) {
      names[static_cast<std::size_t>(code)] = base[static_cast<std::size_t>(numbered)];
      ++code;
      continue;
    }
    const std::string_view digits = NumericDigits(name);
    const int number = digits.empty() ? -1 : ParseDigits(digits, radix);
    std::u16string probe;
    // A name that has a text of its own is kept as it is, even when it looks numeric; the probe's
    // content is not used.
    if (number >= 0 && number <= 255 && !AppendGlyphText(name, probe)) {
      names[static_cast<std::size_t>(code)] = base[static_cast<std::size_t>(number)];
    } else {
      names[static_cast<std::size_t>(code)] = name.substr(0, 63);
    }
    ++code;
  }
}

EncodingChoice ReadEncoding(const ZosHandle& font) {
  EncodingChoice choice;
  const ZosHandle encoding = font.Value("Encoding");
  if (encoding.Type() == ZosObjType::kName) {
    choice.named = NamedEncoding(encoding.Name(), choice.encoding);
  } else if (encoding.Type() == ZosObjType::kDict) {
    choice.named = NamedEncoding(encoding.Value("BaseEncoding").Name(), choice.encoding);
    const ZosHandle differences = encoding.Value("Differences");
    if (differences.Type() == ZosObjType::kArray) choice.differences = differences;
  }
  return choice;
}

// The table that stands in for a font that names no encoding.
BaseEncoding GuessedEncoding(const FontRecord& record, int platform, bool forDifferences) {
  // The order of the tests decides for fonts with several of these marks. One marked both symbol
  // and Wingdings gets the Symbol table by itself, but with Differences it passes on and, unless
  // it is also marked dingbats, ends at WinAnsi.
  if (record.symbolName && !(forDifferences && record.wingdingsName)) return BaseEncoding::kSymbol;
  if (record.dingbatsName) return BaseEncoding::kZapfDingbats;
  if (record.wingdingsName) return BaseEncoding::kWinAnsi;
  if (platform == 2) return BaseEncoding::kMacRoman;
  if (platform == 3 && !forDifferences) return BaseEncoding::kStandard;
  return BaseEncoding::kWinAnsi;
}

}  // namespace zel::pivra::content
