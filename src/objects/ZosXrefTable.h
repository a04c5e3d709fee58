// The cross-reference table: where each object number is stored (ISO 32000-1, 7.5.4 and 7.5.8).
#pragma once

#include <cstdint>
#include <vector>

namespace zel::pivra::objects {

struct ZosXrefEntry {
  enum class Kind : std::uint8_t { kUnset, kFree, kInFile, kInObjectStream };
  // kInFile: the offset of the object's header, counted from "%PDF-". kInObjectStream: the stream's number.
  std::uint64_t offset = 0;
  // kInObjectStream: the object's index within the stream.
  std::uint32_t index = 0;
  std::uint16_t generation = 0;
  Kind kind = Kind::kUnset;
};

// Sections are read newest first, so an entry once set is never replaced.
class ZosXrefTable {
 public:
  const ZosXrefEntry* Find(std::uint32_t number) const&& = delete;
  const ZosXrefEntry* Find(std::uint32_t number) const& {
    return number < entries_.size() && entries_[number].kind != ZosXrefEntry::Kind::kUnset ? &entries_[number]
                                                                                           : nullptr;
  }
  // Sets the entry unless a newer section set it already.
  void SetIfUnset(std::uint32_t number, const ZosXrefEntry& entry) {
    if (number >= entries_.size()) entries_.resize(number + std::size_t{1});
    if (entries_[number].kind == ZosXrefEntry::Kind::kUnset) entries_[number] = entry;
  }
  // Replaces an entry; a hybrid file's hidden objects take the place of its table's free entries.
  void Replace(std::uint32_t number, const ZosXrefEntry& entry) {
    if (number >= entries_.size()) entries_.resize(number + std::size_t{1});
    entries_[number] = entry;
  }
  bool IsSet(std::uint32_t number) const { return Find(number) != nullptr; }
  // One more than the highest number with an entry.
  std::uint32_t Size() const { return static_cast<std::uint32_t>(entries_.size()); }
  void Reserve(std::uint32_t size) {
    if (size > entries_.size()) entries_.reserve(size);
  }
  // Entries beyond the trailer's Size are not part of the file.
  void Truncate(std::uint32_t size) {
    if (size < entries_.size()) entries_.resize(size);
  }

 private:
  std::vector<ZosXrefEntry> entries_;
};

}  // namespace zel::pivra::objects
