// Sets and maps keyed by object number, sized for a document: the numbers its cross-reference table
// holds are kept in flat arrays, the rare numbers beyond it (references to objects the file lacks) in
// ordered containers.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace zel::pivra::processor {

class ObjectNumberSet {
 public:
  // `tableSize`: one more than the highest number the document's table holds.
  explicit ObjectNumberSet(std::uint32_t tableSize = 0) : inTable_(tableSize, false) {}

  // Adds the number; true when it was not there yet.
  bool Insert(std::uint32_t number);
  bool Contains(std::uint32_t number) const;
  std::size_t Size() const { return count_; }
  // The numbers in ascending order.
  std::vector<std::uint32_t> Ascending() const;
  // Calls visit(number) for each of them in ascending order, without making a list of them.
  template <class Visit>
  void ForEachAscending(const Visit& visit) const {
    for (std::uint32_t number = 0; number < inTable_.size(); ++number) {
      if (inTable_[number]) visit(number);
    }
    for (const std::uint32_t number : beyond_) visit(number);
  }

 private:
  std::vector<bool> inTable_;
  std::set<std::uint32_t> beyond_;
  std::size_t count_ = 0;
};

// From old object numbers to new ones. 0 is never a new number: it stands for "not mapped".
class RenumberMap {
 public:
  explicit RenumberMap(std::uint32_t tableSize = 0) : inTable_(tableSize, 0) {}

  void Set(std::uint32_t oldNumber, std::uint32_t newNumber);
  // The new number, or 0 when the old one is not mapped. Every reference written passes through here.
  std::uint32_t Find(std::uint32_t oldNumber) const {
    return oldNumber < inTable_.size() ? inTable_[oldNumber] : FindBeyond(oldNumber);
  }

 private:
  std::uint32_t FindBeyond(std::uint32_t oldNumber) const;

  std::vector<std::uint32_t> inTable_;
  std::map<std::uint32_t, std::uint32_t> beyond_;
};

// Whether a renumbering keeps every number (an encrypted document, whose keys depend on the numbers) or
// numbers the objects 1, 2, 3, ... in ascending order of their old numbers.
enum class Numbering { kDense, kKeep };

RenumberMap BuildRenumberMap(const ObjectNumberSet& numbers, std::uint32_t tableSize, Numbering numbering);

}  // namespace zel::pivra::processor
