// The sets of object numbers that the walks of a linearisation consult and fill. Some live for the whole
// document; others are started afresh for every page, which must cost nothing in proportion to the file.
#pragma once

#include <algorithm>
#include <cstdint>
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

// A set that is emptied in one step: each number carries the round in which it was added, and emptying
// starts a new round.
class ReusableNumberSet final : public NumberSet {
 public:
  explicit ReusableNumberSet(std::uint32_t tableSize) : rounds_(tableSize, 0) {}
  bool Insert(std::uint32_t number) override;
  bool Contains(std::uint32_t number) const override;
  void Clear();

 private:
  std::vector<std::uint32_t> rounds_;
  std::unordered_set<std::uint32_t> beyond_;
  std::uint32_t round_ = 1;
};

inline bool ReusableNumberSet::Insert(std::uint32_t number) {
  if (number >= rounds_.size()) return beyond_.insert(number).second;
  if (rounds_[number] == round_) return false;
  rounds_[number] = round_;
  return true;
}

inline bool ReusableNumberSet::Contains(std::uint32_t number) const {
  return number < rounds_.size() ? rounds_[number] == round_ : beyond_.contains(number);
}

inline void ReusableNumberSet::Clear() {
  beyond_.clear();
  if (++round_ != 0) return;
  // After four thousand million rounds the marks of the first one would come back: start over.
  std::fill(rounds_.begin(), rounds_.end(), 0);
  round_ = 1;
}

}  // namespace zel::pivra::processor
