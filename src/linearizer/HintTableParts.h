// The tables of the primary hint stream, each written into the linearizer's bits (ISO 32000-1, Annex F).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "linearizer/Linearizer.h"

namespace zel::pivra::processor {

// The tables hold 32-bit offsets, lengths and counts: a larger file cannot be described. Raises -17.
std::uint32_t HintItem(std::uint64_t value);

// The identifiers of the shared object hint table: the first page's objects from its page object on, then
// the shared objects section.
class Linearizer::SharedObjectId {
 public:
  explicit SharedObjectId(const Linearizer& linearizer);
  // 0 for an object that has no identifier.
  std::uint32_t operator()(std::uint32_t number) const {
    const std::uint32_t id = ids_.Find(number);
    return id == 0 ? 0 : id - 1;
  }

 private:
  RenumberMap ids_;  // one above the identifier, 0 meaning none
};

template <class Range, class Value>
std::pair<std::uint64_t, std::uint64_t> LeastAndGreatest(const Range& range, Value value) {
  std::uint64_t least = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t greatest = 0;
  for (const auto& item : range) {
    least = std::min<std::uint64_t>(least, value(item));
    greatest = std::max<std::uint64_t>(greatest, value(item));
  }
  return {range.empty() ? 0 : least, greatest};
}

// The same over value(index) for the indices below `count`.
template <class Value>
std::pair<std::uint64_t, std::uint64_t> LeastAndGreatestOf(std::size_t count, Value value) {
  std::uint64_t least = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t greatest = 0;
  for (std::size_t index = 0; index < count; ++index) {
    least = std::min<std::uint64_t>(least, value(index));
    greatest = std::max<std::uint64_t>(greatest, value(index));
  }
  return {count == 0 ? 0 : least, greatest};
}

void WritePageOffsetHintTable(Linearizer& linearizer, const Linearizer::SharedObjectId& sharedId);
void WriteSharedObjectHintTable(Linearizer& linearizer);
void WriteThumbnailHintTable(Linearizer& linearizer);
void WriteGenericHintTable(HintBitWriter& bits, const GenericHintRecord& table);
void WriteExtendedGenericHintTable(Linearizer& linearizer, const GenericHintRecord& table, const ObjectList& references,
                                   const Linearizer::SharedObjectId& sharedId);
void WriteEmbeddedFileHintTable(Linearizer& linearizer, const Linearizer::SharedObjectId& sharedId);

}  // namespace zel::pivra::processor
