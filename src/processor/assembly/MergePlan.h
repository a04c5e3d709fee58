// What a merge changes in the objects of one document: the entries that objects get or lose, and the one
// object whose text stays open for an entry that is known only once the next document has been read.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "processor/assembly/RevisedDict.h"

namespace zel::pivra::processor {

struct MergePlan {
  // By the object's number in its own document.
  std::map<std::uint32_t, std::vector<EntryChange>> changes;
  std::uint32_t held = 0;

  void Change(std::uint32_t number, std::string key, std::optional<std::string> text) {
    changes[number].push_back({std::move(key), std::move(text)});
  }
};

}  // namespace zel::pivra::processor
