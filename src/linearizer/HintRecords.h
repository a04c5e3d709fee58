// What the hint tables of a linearised file describe (ISO 32000-1, Annex F), gathered while the
// objects are planned and written. Locations are offsets in the finished file as if the hint stream were not
// in it; while a section is being written they are first offsets inside that section.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zel::pivra::processor {

using ObjectList = std::vector<std::uint32_t>;

// Lists of object numbers kept end to end in one vector, each number with a figure of a few bits (for a
// page's objects, the eighths of its content that come before the first use). A list costs eight bytes and a
// number five, where a vector of its own would take some fifty bytes and a block of the heap for each page.
class ObjectGroups {
 public:
  std::size_t Count() const { return starts_.size(); }
  std::size_t Size(std::size_t group) const { return End(group) - starts_[group]; }
  std::span<const std::uint32_t> Numbers(std::size_t group) const {
    return std::span(numbers_).subspan(starts_[group], Size(group));
  }
  std::span<const std::uint8_t> Figures(std::size_t group) const {
    return std::span(figures_).subspan(starts_[group], Size(group));
  }

  void ReserveGroups(std::size_t count) { starts_.reserve(count); }
  // Starts the next list: what is added from now on goes into it.
  void StartGroup() { starts_.push_back(numbers_.size()); }
  void Add(std::uint32_t number, std::uint8_t figure = 0) {
    numbers_.push_back(number);
    figures_.push_back(figure);
  }
  // Keeps, list by list and in order, each number for which `keep(group, number, figure)` is true.
  template <class Keep>
  void Filter(Keep keep);

 private:
  std::size_t End(std::size_t group) const { return group + 1 < starts_.size() ? starts_[group + 1] : numbers_.size(); }

  std::vector<std::uint32_t> numbers_;
  std::vector<std::uint8_t> figures_;
  std::vector<std::size_t> starts_;
};

template <class Keep>
void ObjectGroups::Filter(Keep keep) {
  std::size_t kept = 0;
  for (std::size_t group = 0; group < starts_.size(); ++group) {
    // The list's end is read before its start moves down: the next list has not moved yet.
    const std::size_t begin = starts_[group];
    const std::size_t end = End(group);
    starts_[group] = kept;
    for (std::size_t item = begin; item < end; ++item) {
      if (!keep(group, numbers_[item], figures_[item])) continue;
      numbers_[kept] = numbers_[item];
      figures_[kept] = figures_[item];
      ++kept;
    }
  }
  numbers_.resize(kept);
  figures_.resize(kept);
}

// What the page offset table says of a page besides its objects, which the linearizer keeps in its groups.
// The table gives only the first page's location: the others follow one another.
struct PageHintRecord {
  std::uint64_t length = 0;  // from the page object to the end of the page's last object
};

struct EmbeddedFileHintRecord {
  ObjectList objects;  // the embedded file stream first, then what it references
  ObjectList sharedRefs;
  std::uint32_t objectNumber = 0;  // the stream's number: the input's while planning, then the new one
  std::uint64_t length = 0;
};

// A group of consecutive objects that one table of the generic format describes (ISO 32000-1, Annex F).
struct GenericHintRecord {
  std::uint32_t firstObject = 0;
  std::uint64_t location = 0;
  std::uint32_t count = 0;
  std::uint64_t length = 0;
};

// Items of any width, most significant bit first, as the hint tables are made of.
class HintBitWriter {
 public:
  // Writes the value in `width` bits. Raises -17 when it takes more: an item cut to its width would
  // describe another file.
  void Write(std::uint64_t value, unsigned width);
  // The next item starts on a new byte.
  void Align() { bitsLeft_ = 0; }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  unsigned bitsLeft_ = 0;  // low bits of the last byte not filled yet
};

// The number of bits that hold the value: 0 for 0.
unsigned BitsNeeded(std::uint64_t value);

}  // namespace zel::pivra::processor
