// Predefined CMaps (ISO 32000-1, 9.7.5.2): the code space of a composite font's strings and the CIDs of its
// codes, read from the flattened files of the "Resource" folder.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zel::pivra::content {

// The predefined CMaps by name; -2 for any other name. Even ids are horizontal, odd ones vertical.
int FindPredefinedCMap(std::string_view name);
std::string_view PredefinedCMapName(int id);

// The writing whose character collection a predefined CMap's CIDs belong to; none for Identity-H, whose
// collection only the font tells. Identity-V counts with the Japanese ones, which stand for CJK text of no
// one script: whatever its collection, text written vertically is CJK text.
enum class CMapScript { kNone, kJapanese, kTraditionalChinese, kSimplifiedChinese, kKorean };
CMapScript PredefinedCMapScript(int id);

struct CodeSpaceRange {
  std::uint8_t length = 0;
  std::array<std::uint8_t, 4> low{};
  std::array<std::uint8_t, 4> high{};
  bool Contains(const std::uint8_t* bytes) const;
};

class CMap {
 public:
  CMap() { oneByte_.fill(-1); }
  // The identity CMaps need no file: two bytes a code, the code its CID.
  static CMap Identity();
  // Reads a file of the Resource folder; false when it cannot be read or is malformed.
  bool Load(const std::string& path);

  // The length of the code at the start of bytes (1 to 4) by the code space; at most `available`.
  int CodeLength(const std::uint8_t* bytes, std::size_t available) const;
  // The CID of a code, -1 when the CMap does not map it.
  std::int32_t Lookup(std::uint32_t code, int length) const;
  bool Empty() const { return spaces_.empty(); }
  const std::vector<CodeSpaceRange>& Spaces() const& { return spaces_; }
  const std::vector<CodeSpaceRange>& Spaces() const&& = delete;
  void SetSpaces(std::vector<CodeSpaceRange> spaces) { spaces_ = std::move(spaces); }

 private:
  struct LongRange {
    std::uint32_t low, high;
    std::int32_t cid;
    int length;
  };
  void AddRange(std::uint32_t low, std::uint32_t high, int length, std::int32_t cid);

  bool identity_ = false;
  std::vector<CodeSpaceRange> spaces_;
  std::array<std::int32_t, 256> oneByte_{};
  std::vector<std::int32_t> twoBytes_;  // 65536 entries once a two-byte range is read
  std::vector<LongRange> longer_;
};

// Parses "<hex>" into a value and its byte length; false when it is no hexadecimal code of 1 to 4 bytes.
bool ParseHexCode(std::string_view text, std::uint32_t& value, int& length);

}  // namespace zel::pivra::content
