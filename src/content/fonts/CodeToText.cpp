/*
 * Turns codes and CIDs into UTF-16 text from two sources: a tab-separated table file indexed by
 * CID, and a ToUnicode map read token by token. Both classes append their units to one growing
 * string and keep offset and length spans into it, so a lookup is an index or a hash probe that
 * yields a view. Parse sends texts to Add and bare numbers to AddNumbered, which keep separate
 * maps so that a caller can ask for a text first and fall back to a number. Views into units_ hold
 * only until a further load or parse, since appending may move the string.
 */
#include "content/fonts/CodeToText.h"

#include <fstream>
#include <sstream>

#include "content/fonts/GlyphNames.h"
#include "objects/ZosLexer.h"

namespace zel::pivra::content {

namespace {

// CIDs are 16-bit (ISO 32000-1, Annex C); a bfrange cannot name more codes than a two-byte space holds.
constexpr std::uint32_t kMaxCid = 65535;
constexpr std::uint32_t kMaxRangeCodes = 65536;
// Bounds what one range can store: 65536 codes of 32 units each come to 2097152 units.
constexpr std::size_t kMaxUnitsPerCode = 32;

// The token still has its angle brackets, so the loop leaves out the first and last character.
// <00410042> gives the units 0041 and 0042, and <41> gives 0041. One or three digits left over at
// the end are dropped.
std::u16string HexUnits(std::string_view token) {
  std::u16string units;
  int digits = 0;
  char16_t unit = 0;
  for (std::size_t i = 1; i + 1 < token.size(); ++i) {
    const int nibble = objects::lexer::HexValue(static_cast<unsigned char>(token[i]));
    if (nibble < 0) continue;
    unit = static_cast<char16_t>(unit * 16 + nibble);
    if (++digits == 4) {
      units.push_back(unit);
      unit = 0;
      digits = 0;
    }
  }
  if (digits == 2) units.push_back(unit);  // a single byte, as some producers write
  return units;
}

// Every UTF-16 unit once, in order, for the numbered codes to point into.
std::u16string_view EveryUnit() {
  // Built on the first call and kept for the life of the program, so views into it never dangle,
  // unlike those into a map's own units.
  static const std::u16string units = [] {
    std::u16string all(kMaxCid + 1, u'\0');
    for (std::uint32_t unit = 0; unit <= kMaxCid; ++unit) all[unit] = static_cast<char16_t>(unit);
    return all;
  }();
  return units;
}

// The length sits above the code's 32 bits, because codes of equal value but different length are
// different codes: <41> has the key 0x100000041 and <0041> the key 0x200000041.
std::uint64_t CodeKey(std::uint32_t code, int length) {
  return (std::uint64_t{static_cast<std::uint32_t>(length)} << 32) | code;
}

// A UTF-16 unit of the surrogate range is half a character: alone, it reads as nothing.
bool IsSurrogate(std::int64_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

}  // namespace

bool CidToUnicode::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::string line;
  while (std::getline(file, line)) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const auto cid = static_cast<std::uint32_t>(std::strtoul(line.c_str(), nullptr, 10));
    if (cid > kMaxCid) continue;
    // CIDs skipped by the table get spans of length 0 and so read as empty, just like those past
    // the end.
    if (spans_.size() <= cid) spans_.resize(cid + 1);
    TextSpan span{static_cast<std::uint32_t>(units_.size()), 0};
    std::uint32_t value = 0;
    int digits = 0;
    // The index runs one step past the line's end, where the nibble is -1, so that the last number
    // is stored without a separator after it. For "5<TAB>0041,0042" the comma stores 0041 and the
    // end stores 0042, giving CID 5 a span of length 2.
    for (std::size_t i = tab + 1; i <= line.size(); ++i) {
      const int nibble = i < line.size() ? objects::lexer::HexValue(static_cast<unsigned char>(line[i])) : -1;
      if (nibble >= 0) {
        value = value * 16 + static_cast<std::uint32_t>(nibble);
        ++digits;
      } else if (digits > 0) {
        units_.push_back(static_cast<char16_t>(value));
        ++span.length;
        value = 0;
        digits = 0;
      }
    }
    // When a CID is listed twice the later line wins; the units of the earlier one stay in the
    // store unused.
    spans_[cid] = span;
  }
  return true;
}

void ToUnicodeMap::Add(std::uint32_t code, int length, std::u16string_view text) {
  if (text.size() > kMaxUnitsPerCode) text = text.substr(0, kMaxUnitsPerCode);
  const TextSpan span{static_cast<std::uint32_t>(units_.size()), static_cast<std::uint32_t>(text.size())};
  units_.append(text);
  // A code given again takes the new span, so the last entry in the map wins.
  map_[CodeKey(code, length)] = span;
}

// Some producers write a ToUnicode map with the operators of a CID map (cidchar, cidrange), a number in place of
// each text: a number that is a whole UTF-16 character is kept for the fonts that can read it so.
void ToUnicodeMap::AddNumbered(std::uint32_t code, int length, std::int64_t number) {
  // The range check comes before the cast below, which would otherwise cut a larger number down to
  // some unrelated unit.
  if (number < 0 || number > kMaxCid || IsSurrogate(number)) return;
  numbered_[CodeKey(code, length)] = static_cast<char16_t>(number);
}

bool ToUnicodeMap::Find(std::uint32_t code, int length, std::u16string_view& text) const {
  const auto found = map_.find(CodeKey(code, length));
  if (found == map_.end()) return false;
  text = std::u16string_view(units_.data() + found->second.offset, found->second.length);
  return true;
}

bool ToUnicodeMap::FindNumbered(std::uint32_t code, int length, std::u16string_view& text) const {
  std::uint32_t unit = code;
  // An explicit entry goes before the identity rule. Under the identity name alone, the two-byte
  // code 0x0041 reads as the unit 0041, while a one-byte 0x41 finds nothing.
  if (const auto found = numbered_.find(CodeKey(code, length)); found != numbered_.end()) {
    unit = found->second;
  } else if (!identity_ || length != 2 || code > kMaxCid || IsSurrogate(code)) {
    return false;
  }
  text = EveryUnit().substr(unit, 1);
  return true;
}

void ToUnicodeMap::Parse(std::string_view text) {
  objects::ZosLexer lexer(text);
  enum class Section { kNone, kSpaces, kChars, kRanges, kCidChars, kCidRanges } section = Section::kNone;
  std::u16string named;
  while (true) {
    const objects::ZosToken token = lexer.Next();
    if (token.kind == objects::ZosTokenKind::kEnd) return;
    // Each keyword sets the section anew, so one that is not listed here, such as endbfchar,
    // closes it. Tokens outside a section are skipped, as is the entry count written before a
    // begin keyword.
    if (token.kind == objects::ZosTokenKind::kKeyword) {
      section = token.text == "begincodespacerange" ? Section::kSpaces
                : token.text == "beginbfchar"       ? Section::kChars
                : token.text == "beginbfrange"      ? Section::kRanges
                : token.text == "begincidchar"      ? Section::kCidChars
                : token.text == "begincidrange"     ? Section::kCidRanges
                                                    : Section::kNone;
      continue;
    }
    if (section == Section::kNone || token.kind != objects::ZosTokenKind::kHexString) continue;
    std::uint32_t low = 0;
    int length = 0;
    if (!ParseHexCode(token.text, low, length)) continue;
    if (section == Section::kChars) {
      const objects::ZosToken destination = lexer.Next();
      if (destination.kind == objects::ZosTokenKind::kHexString) {
        Add(low, length, HexUnits(destination.text));
      } else if (destination.kind == objects::ZosTokenKind::kName) {
        // Early producers name the glyph instead of writing its text.
        named.clear();
        if (AppendGlyphText(objects::lexer::DecodeName(destination.text), named)) Add(low, length, named);
      }
      continue;
    }
    if (section == Section::kCidChars) {
      const objects::ZosToken destination = lexer.Next();
      if (destination.kind == objects::ZosTokenKind::kInteger) AddNumbered(low, length, destination.integer);
      continue;
    }
    const objects::ZosToken second = lexer.Next();
    std::uint32_t high = 0;
    int highLength = 0;
    if (!ParseHexCode(second.text, high, highLength)) continue;
    if (section == Section::kSpaces) {
      if (highLength != length || length > 4) continue;
      CodeSpaceRange range;
      range.length = static_cast<std::uint8_t>(length);
      // Bytes are stored with the most significant first, in the order they have in a string: a
      // low end of <8140> becomes 0x81, 0x40.
      for (int i = 0; i < length; ++i) {
        range.low[i] = static_cast<std::uint8_t>(low >> (8 * (length - 1 - i)));
        range.high[i] = static_cast<std::uint8_t>(high >> (8 * (length - 1 - i)));
      }
      spaces_.push_back(range);
      continue;
    }
    // The order is tested first because the unsigned difference of a reversed range would wrap
    // round.
    if (high < low || high - low >= kMaxRangeCodes) continue;
    // Codes are counted from the range's low end, so that a range ending at the top of the code space ends.
    const std::uint32_t count = high - low + 1;
    const objects::ZosToken destination = lexer.Next();
    if (section == Section::kCidRanges) {
      if (destination.kind != objects::ZosTokenKind::kInteger) continue;
      // AddNumbered judges each number by itself, so a range that runs into the surrogates or past
      // 65535 loses only those codes.
      for (std::uint32_t k = 0; k < count; ++k) AddNumbered(low + k, length, destination.integer + k);
    } else if (destination.kind == objects::ZosTokenKind::kHexString) {
      // ISO 32000-1, 9.10.3: the last unit grows by one from code to code.
      std::u16string units = HexUnits(destination.text);
      if (units.empty()) continue;
      // With <0041> <0043> <0061>, the codes 0x41, 0x42 and 0x43 get the units 0061, 0062 and
      // 0063. Units before the last are the same for the whole range.
      for (std::uint32_t k = 0; k < count; ++k) {
        Add(low + k, length, units);
        ++units.back();
      }
    } else if (destination.kind == objects::ZosTokenKind::kArrayOpen) {
      // Reading goes on to the closing bracket even after the range is full, so that surplus items
      // are not taken for new codes. An item that is no hexadecimal string still uses up its
      // place, and the end of the text stops an array that is never closed.
      for (std::uint32_t k = 0;; ++k) {
        const objects::ZosToken item = lexer.Next();
        if (item.kind == objects::ZosTokenKind::kArrayClose || item.kind == objects::ZosTokenKind::kEnd) break;
        if (item.kind == objects::ZosTokenKind::kHexString && k < count) Add(low + k, length, HexUnits(item.text));
      }
    }
  }
}

}  // namespace zel::pivra::content
