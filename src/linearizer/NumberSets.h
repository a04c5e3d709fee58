// The sets of object numbers that the walks of a linearisation consult and fill. Some live for the whole
// document; others are started afresh for every page, which must cost nothing in proportion to the file.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "processor/rewriting/ObjectNumbers.h"

namespace zel::pivra::processor {

class NumberSet {
 public:
  virtual ~NumberSet() = default;
  // Adds the number; true when it was not there yet.
  virtual bool Insert(std::uint32_t number) = 0;
  virtual bool Contains(std::uint32_t number) const = 0;
};

// A set for the whole document, over the numbers of its table.
class DocumentNumberSet final : public NumberSet {
 public:
  explicit DocumentNumberSet(std::uint32_t tableSize) : set_(tableSize) {}
  bool Insert(std::uint32_t number) override { return set_.Insert(number); }
  bool Contains(std::uint32_t number) const override { return set_.Contains(number); }
  std::vector<std::uint32_t> Ascending() const { return set_.Ascending(); }

 private:
  ObjectNumberSet set_;
};

// A set that is emptied in time proportional to what it holds: a bit for each number of the table, and the
// numbers added since the last emptying, whose bits are cleared.
class ReusableNumberSet final : public NumberSet {
 public:
  explicit ReusableNumberSet(std::uint32_t tableSize) : inTable_(tableSize, false) {}
  bool Insert(std::uint32_t number) override;
  bool Contains(std::uint32_t number) const override;
  void Clear();

 private:
  std::vector<bool> inTable_;
  std::vector<std::uint32_t> added_;  // the numbers of the table added since the last emptying
  std::unordered_set<std::uint32_t> beyond_;
};

inline bool ReusableNumberSet::Insert(std::uint32_t number) {
  if (number >= inTable_.size()) return beyond_.insert(number).second;
  if (inTable_[number]) return false;
  inTable_[number] = true;
  added_.push_back(number);
  return true;
}

inline bool ReusableNumberSet::Contains(std::uint32_t number) const {
  return number < inTable_.size() ? inTable_[number] : beyond_.contains(number);
}

inline void ReusableNumberSet::Clear() {
  beyond_.clear();
  for (const std::uint32_t number : added_) inTable_[number] = false;
  added_.clear();
}

// A figure of a few bits for some of the numbers of one page being collected (the eighths of its content
// before the first use of each object its resources lead to), one byte a number of the table. Every figure
// set is taken when the page's lists are made, which leaves the table empty for the next page.
class FiguresByNumber {
 public:
  explicit FiguresByNumber(std::uint32_t tableSize) : inTable_(tableSize, 0) {}
  // The first figure set for a number stays.
  void Set(std::uint32_t number, std::uint8_t figure);
  // The figure, 0 when none was set; the number has none afterwards.
  std::uint8_t Take(std::uint32_t number);

 private:
  std::vector<std::uint8_t> inTable_;  // one above the figure, 0 meaning none
  std::unordered_map<std::uint32_t, std::uint8_t> beyond_;
};

inline void FiguresByNumber::Set(std::uint32_t number, std::uint8_t figure) {
  if (number >= inTable_.size()) {
    beyond_.try_emplace(number, figure);
  } else if (inTable_[number] == 0) {
    inTable_[number] = static_cast<std::uint8_t>(figure + 1);
  }
}

inline std::uint8_t FiguresByNumber::Take(std::uint32_t number) {
  if (number >= inTable_.size()) {
    const auto found = beyond_.find(number);
    if (found == beyond_.end()) return 0;
    const std::uint8_t figure = found->second;
    beyond_.erase(found);
    return figure;
  }
  const std::uint8_t stored = inTable_[number];
  inTable_[number] = 0;
  return stored == 0 ? 0 : static_cast<std::uint8_t>(stored - 1);
}

}  // namespace zel::pivra::processor
