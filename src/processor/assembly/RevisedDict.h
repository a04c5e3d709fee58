// Dictionaries written with some entries left out or given new values, every other entry as it was
// read: how an object that ties documents together gets its new entries without being rebuilt.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "objects/ZosModifier.h"
#include "objects/ZosObj.h"
#include "objects/ZosSink.h"

namespace zel::pivra::processor {

// A new value for an entry, as PDF text; without a text the entry is removed.
struct EntryChange {
  std::string key;
  std::optional<std::string> text;
};

// Whether the closing ">>" is written, or left open for entries that are known only later.
enum class DictEnd { kClosed, kOpen };

// Writes the dictionary, itself passed through the modifier first, with the changes: a changed entry
// leaves its place and its new value follows the entries kept. Of two changes of one key the later wins.
void WriteRevisedDict(objects::ZosSink& sink, const objects::ZosDict& dict, objects::ZosModifier& modifier,
                      std::span<const EntryChange> changes, DictEnd end = DictEnd::kClosed);

}  // namespace zel::pivra::processor
