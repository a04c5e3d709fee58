/*
 * Reads character map files that turn the byte codes of a string into character ids (CIDs), and
 * keeps the table of predefined map names with their scripts. A map is filled either by Identity
 * or by Load, which feeds each parsed range to AddRange. To decode a string, CodeLength first
 * decides from the codespace ranges how many bytes the next code takes, and Lookup then turns that
 * code and length into a CID. Both rely on the length as well as the value, so that <41> and
 * <0041> stay different codes.
 */
#include "content/fonts/CMap.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "objects/ZosLexer.h"

namespace zel::pivra::content {

namespace {

struct PredefinedCMap {
  std::string_view name;
  CMapScript script;
};

// By id: a horizontal CMap at an even id, its vertical one at the next (an empty name where there is none).
constexpr PredefinedCMap kPredefined[] = {
    {"Identity-H", CMapScript::kNone},
    {"Identity-V", CMapScript::kJapanese},
    {"83pv-RKSJ-H", CMapScript::kJapanese},
    {"", CMapScript::kNone},
    {"90ms-RKSJ-H", CMapScript::kJapanese},
    {"90ms-RKSJ-V", CMapScript::kJapanese},
    {"90msp-RKSJ-H", CMapScript::kJapanese},
    {"90msp-RKSJ-V", CMapScript::kJapanese},
    {"90pv-RKSJ-H", CMapScript::kJapanese},
    {"", CMapScript::kNone},
    {"Add-RKSJ-H", CMapScript::kJapanese},
    {"Add-RKSJ-V", CMapScript::kJapanese},
    {"EUC-H", CMapScript::kJapanese},
    {"EUC-V", CMapScript::kJapanese},
    {"Ext-RKSJ-H", CMapScript::kJapanese},
    {"Ext-RKSJ-V", CMapScript::kJapanese},
    {"Hojo-EUC-H", CMapScript::kJapanese},
    {"Hojo-EUC-V", CMapScript::kJapanese},
    {"H", CMapScript::kJapanese},
    {"V", CMapScript::kJapanese},
    {"RKSJ-H", CMapScript::kJapanese},
    {"RKSJ-V", CMapScript::kJapanese},
    {"UniJIS-UCS2-H", CMapScript::kJapanese},
    {"UniJIS-UCS2-V", CMapScript::kJapanese},
    {"UniJIS-UCS2-HW-H", CMapScript::kJapanese},
    {"UniJIS-UCS2-HW-V", CMapScript::kJapanese},
    {"B5pc-H", CMapScript::kTraditionalChinese},
    {"B5pc-V", CMapScript::kTraditionalChinese},
    {"CNS-EUC-H", CMapScript::kTraditionalChinese},
    {"CNS-EUC-V", CMapScript::kTraditionalChinese},
    {"ETen-B5-H", CMapScript::kTraditionalChinese},
    {"ETen-B5-V", CMapScript::kTraditionalChinese},
    {"ETenms-B5-H", CMapScript::kTraditionalChinese},
    {"ETenms-B5-V", CMapScript::kTraditionalChinese},
    {"UniCNS-UCS2-H", CMapScript::kTraditionalChinese},
    {"UniCNS-UCS2-V", CMapScript::kTraditionalChinese},
    {"GB-EUC-H", CMapScript::kSimplifiedChinese},
    {"GB-EUC-V", CMapScript::kSimplifiedChinese},
    {"GBpc-EUC-H", CMapScript::kSimplifiedChinese},
    {"GBpc-EUC-V", CMapScript::kSimplifiedChinese},
    {"GBK-EUC-H", CMapScript::kSimplifiedChinese},
    {"GBK-EUC-V", CMapScript::kSimplifiedChinese},
    {"UniGB-UCS2-H", CMapScript::kSimplifiedChinese},
    {"UniGB-UCS2-V", CMapScript::kSimplifiedChinese},
    {"KSC-EUC-H", CMapScript::kKorean},
    {"KSC-EUC-V", CMapScript::kKorean},
    {"KSCms-UHC-H", CMapScript::kKorean},
    {"KSCms-UHC-V", CMapScript::kKorean},
    {"KSCms-UHC-HW-H", CMapScript::kKorean},
    {"KSCms-UHC-HW-V", CMapScript::kKorean},
    {"KSCpc-EUC-H", CMapScript::kKorean},
    {"", CMapScript::kNone},
    {"UniKS-UCS2-H", CMapScript::kKorean},
    {"UniKS-UCS2-V", CMapScript::kKorean},
    // The rest of ISO 32000-1, Table 118, after these, so that the ids above stay as they are.
    {"GBKp-EUC-H", CMapScript::kSimplifiedChinese},
    {"GBKp-EUC-V", CMapScript::kSimplifiedChinese},
    {"GBK2K-H", CMapScript::kSimplifiedChinese},
    {"GBK2K-V", CMapScript::kSimplifiedChinese},
    {"UniGB-UTF16-H", CMapScript::kSimplifiedChinese},
    {"UniGB-UTF16-V", CMapScript::kSimplifiedChinese},
    {"HKscs-B5-H", CMapScript::kTraditionalChinese},
    {"HKscs-B5-V", CMapScript::kTraditionalChinese},
    {"UniCNS-UTF16-H", CMapScript::kTraditionalChinese},
    {"UniCNS-UTF16-V", CMapScript::kTraditionalChinese},
    {"UniJIS-UTF16-H", CMapScript::kJapanese},
    {"UniJIS-UTF16-V", CMapScript::kJapanese},
    {"UniKS-UTF16-H", CMapScript::kKorean},
    {"UniKS-UTF16-V", CMapScript::kKorean},
};

// A CMap file is a few hundred kilobytes; a bigger one is not ours.
constexpr std::streamoff kMaxCMapFile = std::streamoff{16} * 1024 * 1024;

}  // namespace

// Returns -2 when nothing matches. Id 0 is a real entry, so a result has to be tested for being
// negative, not for being zero. The empty name is refused first because the table's gaps have
// empty names and would otherwise match.
int FindPredefinedCMap(std::string_view name) {
  if (name.empty()) return -2;
  for (int id = 0; id < static_cast<int>(std::size(kPredefined)); ++id) {
    if (kPredefined[id].name == name) return id;
  }
  return -2;
}

// Gives an empty view both for an id outside the table and for a gap inside it, such as id 3.
std::string_view PredefinedCMapName(int id) {
  return id >= 0 && id < static_cast<int>(std::size(kPredefined)) ? kPredefined[id].name : std::string_view();
}

CMapScript PredefinedCMapScript(int id) {
  return id >= 0 && id < static_cast<int>(std::size(kPredefined)) ? kPredefined[id].script : CMapScript::kNone;
}

// Accepts a hex string with its angle brackets and skips whitespace between the digits. The length
// is counted in bytes from the digits written, so leading zeros matter: <8140> gives 0x8140 with
// length 2, and <0041> gives 0x41, also with length 2. On failure value may already have been
// changed, so use the outputs only after true.
bool ParseHexCode(std::string_view text, std::uint32_t& value, int& length) {
  if (text.size() < 2 || text.front() != '<' || text.back() != '>') return false;
  const std::string_view digits = text.substr(1, text.size() - 2);
  int count = 0;
  value = 0;
  for (const char digit : digits) {
    const int nibble = objects::lexer::HexValue(static_cast<unsigned char>(digit));
    if (nibble < 0) {
      if (objects::lexer::IsWhitespace(static_cast<unsigned char>(digit))) continue;
      return false;
    }
    // Eight digits fill the 32 bits of value; a ninth would push the first one out.
    if (++count > 8) return false;
    value = value * 16 + static_cast<std::uint32_t>(nibble);
  }
  length = (count + 1) / 2;
  return count > 0;
}

// Each byte is checked against its own bounds, not the code as one number. With <8140> to <9FFC>,
// the bytes 82 00 are outside, because 00 is below 40, although 0x8200 lies between the two ends.
// The caller must provide at least length readable bytes.
bool CodeSpaceRange::Contains(const std::uint8_t* bytes) const {
  for (int i = 0; i < length; ++i) {
    if (bytes[i] < low[i] || bytes[i] > high[i]) return false;
  }
  return true;
}

// Every two-byte code is its own CID here. The single codespace range makes CodeLength answer 2
// whenever two bytes are left, and Lookup answers from the flag without touching the tables.
CMap CMap::Identity() {
  CMap map;
  map.identity_ = true;
  map.spaces_.push_back({2, {0, 0, 0, 0}, {0xFF, 0xFF, 0, 0}});
  return map;
}

// One-byte and two-byte ranges are spread out into tables indexed by code, and longer ones are
// kept as ranges, since a table for them would be far too large. CIDs rise with the code: a range
// from 0x20 with cid 1 gives code 0x41 the CID 1 + 0x21 = 34. Where ranges overlap, the one added
// last wins.
void CMap::AddRange(std::uint32_t low, std::uint32_t high, int length, std::int32_t cid) {
  if (high < low || cid < 0) return;
  if (length == 1) {
    for (std::uint32_t code = low; code <= std::min<std::uint32_t>(high, 255); ++code) {
      oneByte_[code] = cid + static_cast<std::int32_t>(code - low);
    }
  } else if (length == 2) {
    // The big table is created only with the first two-byte range; -1 marks codes without a CID.
    if (twoBytes_.empty()) twoBytes_.assign(65536, -1);
    for (std::uint32_t code = low; code <= std::min<std::uint32_t>(high, 0xFFFF); ++code) {
      twoBytes_[code] = cid + static_cast<std::int32_t>(code - low);
    }
  } else {
    longer_.push_back({low, high, cid, length});
  }
}

// Returns true only if the file was read whole, its ranges parsed, an EOF keyword was seen and at
// least one codespace range was found. A failure partway leaves the ranges read so far in the
// object, so a map whose load failed should not be used.
bool CMap::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  // This also catches a failed tellg, which reports -1.
  if (size <= 0 || size > kMaxCMapFile) return false;
  file.seekg(0);
  std::string text(static_cast<std::size_t>(size), '\0');
  if (!file.read(text.data(), size)) return false;
  oneByte_.fill(-1);
  objects::ZosLexer lexer(text);
  // Which block the hex strings belong to. Any keyword other than the two openers and EOF, the
  // closing ones included, returns to kNone, so hex strings elsewhere in the file are skipped.
  enum class Section { kNone, kSpaces, kRanges } section = Section::kNone;
  bool ended = false;
  while (true) {
    const objects::ZosToken token = lexer.Next();
    if (token.kind == objects::ZosTokenKind::kEnd) break;
    if (token.kind == objects::ZosTokenKind::kKeyword) {
      if (token.text == "begincodespacerange")
        section = Section::kSpaces;
      else if (token.text == "begincidrange")
        section = Section::kRanges;
      else if (token.text == "EOF")
        ended = true;
      else
        section = Section::kNone;
      continue;
    }
    if (section == Section::kNone || token.kind != objects::ZosTokenKind::kHexString) continue;
    // Inside a block a hex string starts an entry, and its partner must follow at once. Both ends
    // need the same byte length, because one length is stored for the whole range.
    const objects::ZosToken second = lexer.Next();
    std::uint32_t low = 0, high = 0;
    int lowLength = 0, highLength = 0;
    if (!ParseHexCode(token.text, low, lowLength) || !ParseHexCode(second.text, high, highLength) ||
        lowLength != highLength) {
      return false;
    }
    if (section == Section::kSpaces) {
      CodeSpaceRange range;
      range.length = static_cast<std::uint8_t>(lowLength);
      for (int i = 0; i < lowLength; ++i) {
        // Splits the code into bytes, highest first, in the order they stand in a string: 0x8140
        // with length 2 gives 0x81, then 0x40.
        range.low[i] = static_cast<std::uint8_t>(low >> (8 * (lowLength - 1 - i)));
        range.high[i] = static_cast<std::uint8_t>(high >> (8 * (lowLength - 1 - i)));
      }
      spaces_.push_back(range);
    } else {
      const objects::ZosToken cid = lexer.Next();
      if (cid.kind != objects::ZosTokenKind::kInteger) return false;
      // Clamping the 64-bit number before the cast keeps a huge value from wrapping; 70000 becomes
      // 65535.
      AddRange(low, high, lowLength, static_cast<std::int32_t>(std::clamp<std::int64_t>(cid.integer, 0, 65535)));
    }
  }
  return ended && !spaces_.empty();
}

// Tries the lengths from one byte up, so the shortest matching range wins. The result never
// exceeds available and is 0 only when no bytes are left, so a caller stepping through a string
// must stop there.
int CMap::CodeLength(const std::uint8_t* bytes, std::size_t available) const {
  for (int length = 1; length <= 4 && static_cast<std::size_t>(length) <= available; ++length) {
    for (const CodeSpaceRange& range : spaces_) {
      if (range.length == length && range.Contains(bytes)) return length;
    }
  }
  // ISO 32000-1, 9.7.6.3: a code that no range holds takes the length of the shortest range that fits.
  int shortest = 4;
  for (const CodeSpaceRange& range : spaces_) shortest = std::min<int>(shortest, range.length);
  // Without any ranges, codes are taken as two bytes.
  if (spaces_.empty()) shortest = 2;
  return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(shortest), available));
}

// Returns -1 for a code without a CID. The length must be the one CodeLength gave for these bytes,
// as it selects the table.
std::int32_t CMap::Lookup(std::uint32_t code, int length) const {
  if (identity_) return length == 2 ? static_cast<std::int32_t>(code) : -1;
  if (length == 1) return oneByte_[code & 0xFF];
  if (length == 2) return twoBytes_.empty() ? -1 : twoBytes_[code & 0xFFFF];
  // Searched from the back so that a later range overrides an earlier one, just as later writes do
  // in the two tables.
  for (auto it = longer_.rbegin(); it != longer_.rend(); ++it) {
    if (it->length == length && code >= it->low && code <= it->high) {
      return it->cid + static_cast<std::int32_t>(code - it->low);
    }
  }
  return -1;
}

}  // namespace zel::pivra::content
