// Texts by code: the CID-to-Unicode tables of the character collections, and a font's ToUnicode map
// (ISO 32000-1, 9.10.3).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/fonts/CMap.h"

namespace zel::pivra::content {

// A text of a few UTF-16 units kept in a shared store.
struct TextSpan {
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

class CidToUnicode {
 public:
  // Reads a table of the Resource folder: "cid<TAB>XXXX[,XXXX]" lines. False when it cannot be read.
  bool Load(const std::string& path);
  // The text of a CID; empty when the table has none.
  std::u16string_view Find(std::uint32_t cid) const&& = delete;
  std::u16string_view Find(std::uint32_t cid) const& {
    if (cid >= spans_.size()) return {};
    const TextSpan span = spans_[cid];
    return {units_.data() + span.offset, span.length};
  }

 private:
  std::vector<TextSpan> spans_;
  std::u16string units_;
};

class ToUnicodeMap {
 public:
  // Reads a ToUnicode CMap: bfchar and bfrange (with single, several-unit and array destinations), and
  // cidchar and cidrange, whose numbers some producers write in place of texts.
  // Malformed parts are passed over; what was read stays.
  void Parse(std::string_view text);
  // The map that the name of the predefined CMap Identity-H or Identity-V stands for: numbers every two-byte
  // code by itself.
  void SetIdentity() { identity_ = true; }
  // The text that a bfchar or bfrange entry gives a code of `length` bytes; false when the map gives none.
  bool Find(std::uint32_t code, int length, std::u16string_view& text) const;
  // The number that a cidchar or cidrange entry, or the identity name, gives a code, read as its one UTF-16
  // unit; false when the map numbers no such code. A number is no text: it stands for one only in a font whose
  // codes have no better way to their text, as a character collection's table is.
  bool FindNumbered(std::uint32_t code, int length, std::u16string_view& text) const;
  // The code space the map declares, for composite fonts whose own CMap is not predefined.
  const std::vector<CodeSpaceRange>& Spaces() const& { return spaces_; }
  const std::vector<CodeSpaceRange>& Spaces() const&& = delete;

 private:
  void Add(std::uint32_t code, int length, std::u16string_view text);
  void AddNumbered(std::uint32_t code, int length, std::int64_t number);

  std::unordered_map<std::uint64_t, TextSpan> map_;
  std::u16string units_;
  std::unordered_map<std::uint64_t, char16_t> numbered_;
  std::vector<CodeSpaceRange> spaces_;
  bool identity_ = false;
};

}  // namespace zel::pivra::content
