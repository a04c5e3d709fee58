// What a merge changes in the objects of one document: the entries that objects get or lose, and the one
// object whose text stays open for an entry that is known only once the next document has been read.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "processor/assembly/RevisedDict.h"

namespace zel::pivra::processor {

class MergePlan {
 public:
  // By the object's number in its own document; of two changes of one key, the later wins.
  void Change(std::uint32_t number, std::string key, std::optional<std::string> text) {
    std::string identity = key + '\0' + (text ? "v" + *text : std::string{});
    const auto [found, added] = indices_.try_emplace(std::move(identity), static_cast<std::uint32_t>(distinct_.size()));
    if (added) distinct_.push_back({std::move(key), std::move(text)});
    if (!uses_.empty() && number < uses_.back().first) sorted_ = false;
    uses_.emplace_back(number, found->second);
  }

  // Calls visit(number, changes) for each changed object, in ascending order of number.
  template <class Visit>
  void ForEachChanged(Visit visit) const {
    Sort();
    for (auto use = uses_.cbegin(); use != uses_.cend();) {
      const std::uint32_t number = use->first;
      visit(number, ChangesFrom(use));
    }
  }
  bool Changes(std::uint32_t number) const { return Find(number) != uses_.end(); }
  // The object's changes in the order in which they were made; empty when it has none.
  std::vector<EntryChange> ChangesOf(std::uint32_t number) const {
    auto use = Find(number);
    return use == uses_.end() ? std::vector<EntryChange>{} : ChangesFrom(use);
  }

  std::uint32_t held = 0;

 private:
  using Use = std::pair<std::uint32_t, std::uint32_t>;  // the object's number, the change's index in distinct_
  void Sort() const {
    if (sorted_) return;
    std::stable_sort(uses_.begin(), uses_.end(), [](const Use& a, const Use& b) { return a.first < b.first; });
    sorted_ = true;
  }
  std::vector<Use>::const_iterator Find(std::uint32_t number) const {
    Sort();
    const auto found = std::lower_bound(uses_.begin(), uses_.end(), number,
                                        [](const Use& use, std::uint32_t n) { return use.first < n; });
    return found != uses_.end() && found->first == number ? found : uses_.end();
  }
  // The changes of the use's object, and the use moved past them.
  std::vector<EntryChange> ChangesFrom(std::vector<Use>::const_iterator& use) const {
    std::vector<EntryChange> changes;
    for (const std::uint32_t number = use->first; use != uses_.end() && use->first == number; ++use) {
      changes.push_back(distinct_[use->second]);
    }
    return changes;
  }

  // A change that many objects get (every top outline item the same Parent) is kept once: a merge of 128,000
  // outline items held a string and a map node for each.
  std::vector<EntryChange> distinct_;
  std::map<std::string, std::uint32_t> indices_;  // a change's key and text, to its index in distinct_
  mutable std::vector<Use> uses_;
  mutable bool sorted_ = true;
};

}  // namespace zel::pivra::processor
