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
  // cidchar and cidrange, whose numbers stand for UTF-16 units.
  // Malformed parts are passed over; what was read stays.
  void Parse(std::string_view text);
  // The map that the name of the predefined CMap Identity-H or Identity-V stands for: every two-byte code
  // is its own UTF-16 unit.
  void SetIdentity() { identity_ = true; }
  bool Empty() const { return map_.empty() && !identity_; }
  // The text of a code of `length` bytes; false when the map has none.
  bool Find(std::uint32_t code, int length, std::u16string_view& text) const;
  // The code space the map declares, for composite fonts whose own CMap is not predefined.
  const std::vector<CodeSpaceRange>& Spaces() const& { return spaces_; }
  const std::vector<CodeSpaceRange>& Spaces() const&& = delete;

 private:
  void Add(std::uint32_t code, int length, std::u16string_view text);
  void AddNumbered(std::uint32_t code, int length, std::int64_t unit);

  std::unordered_map<std::uint64_t, TextSpan> map_;
  std::u16string units_;
  std::vector<CodeSpaceRange> spaces_;
  bool identity_ = false;
};

}  // namespace zel::pivra::content
