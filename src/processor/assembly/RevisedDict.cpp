/*
 * Writes a dictionary in two passes: first the entries that no change names, their values passed
 * through the modifier, then the new values, appended as finished text that the modifier does not
 * see.
 */
#include "processor/assembly/RevisedDict.h"

#include <algorithm>
#include <vector>

#include "objects/ZosModifier.h"
#include "objects/ZosSink.h"
#include "processor/assembly/MergeText.h"

namespace zel::pivra::processor {

void WriteRevisedDict(objects::ZosSink& sink, const objects::ZosDict& dict, objects::ZosModifier& modifier,
                      std::span<const EntryChange> changes, DictEnd end) {
  const auto replacement = modifier.Modify(dict);
  // Owns the dictionary that `source` may refer to, so it has to live until the entries are
  // written.
  const auto* revised = replacement ? replacement->As<objects::ZosDict>() : nullptr;
  const objects::ZosDict& source = revised ? *revised : dict;
  const auto changed = [&](std::string_view key) {
    return std::any_of(changes.begin(), changes.end(), [&](const EntryChange& change) { return change.key == key; });
  };
  sink.Append("<<\n");
  for (const auto& [key, value] : source.Entries()) {
    if (changed(key)) continue;
    objects::WriteName(sink, key);
    sink.Append(' ');
    WriteThrough(sink, *value, modifier);
    sink.Append('\n');
  }
  // Each changed key once, with its last value.
  std::vector<std::string_view> written;
  for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
    if (std::find(written.begin(), written.end(), change->key) != written.end()) continue;
    // Recorded before the text is tested, so that a removal counts too: for Rotate set to 90 and
    // then removed, the removal is met first and the 90 is skipped.
    written.push_back(change->key);
    if (!change->text) continue;
    objects::WriteName(sink, change->key);
    sink.Append(' ');
    sink.Append(*change->text);
    sink.Append('\n');
  }
  if (end == DictEnd::kClosed) sink.Append(">>");
}

}  // namespace zel::pivra::processor
