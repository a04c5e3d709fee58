/*
 * Numbers below the table size index a flat array and the others go to an ordered container, so
 * reading the array first and the container second gives ascending order without a sort.
 * BuildRenumberMap relies on that order to turn a set into a map.
 */
#include "processor/rewriting/ObjectNumbers.h"

namespace zel::pivra::processor {

bool ObjectNumberSet::Insert(std::uint32_t number) {
  bool added = false;
  if (number < inTable_.size()) {
    added = !inTable_[number];
    inTable_[number] = true;
  } else {
    added = beyond_.insert(number).second;
  }
  // Only a first insertion counts, so the size stays exact when a number comes twice.
  if (added) ++count_;
  return added;
}

bool ObjectNumberSet::Contains(std::uint32_t number) const {
  return number < inTable_.size() ? static_cast<bool>(inTable_[number]) : beyond_.contains(number);
}

std::vector<std::uint32_t> ObjectNumberSet::Ascending() const {
  std::vector<std::uint32_t> numbers;
  numbers.reserve(count_);
  ForEachAscending([&](std::uint32_t number) { numbers.push_back(number); });
  return numbers;
}

void RenumberMap::Set(std::uint32_t oldNumber, std::uint32_t newNumber) {
  if (oldNumber < inTable_.size()) {
    inTable_[oldNumber] = newNumber;
  } else {
    beyond_[oldNumber] = newNumber;
  }
}

std::uint32_t RenumberMap::FindBeyond(std::uint32_t oldNumber) const {
  const auto found = beyond_.find(oldNumber);
  return found == beyond_.end() ? 0 : found->second;
}

// With a tableSize of 10 and the numbers 3, 7 and 12, dense numbering maps 3 to 1, 7 to 2 and 12
// to 3, the last through beyond_.
RenumberMap BuildRenumberMap(const ObjectNumberSet& numbers, std::uint32_t tableSize, Numbering numbering) {
  RenumberMap map(tableSize);
  std::uint32_t next = 0;
  numbers.ForEachAscending(
      [&](std::uint32_t number) { map.Set(number, numbering == Numbering::kKeep ? number : ++next); });
  return map;
}

}  // namespace zel::pivra::processor
