/*
 * Writes dictionaries as PDF text with chosen entries missing. Both public functions share one
 * loop that asks a predicate about each key and sends the values it keeps through the modifier;
 * they differ in where the predicate comes from and in what follows the kept entries.
 */
#include "processor/assembly/WriteDictFiltered.h"

#include <algorithm>
#include <vector>

#include "processor/assembly/MergeText.h"

namespace zel::pivra::processor {

namespace {

// The predicate sees the key as the dictionary stores it, before WriteName puts it in PDF syntax,
// so callers compare plain names without a slash.
template <class LeftOut>
void WriteEntriesExcept(objects::ZosSink& sink, const objects::ZosDict& dict, objects::ZosModifier& modifier,
                        LeftOut&& leftOut) {
  for (const auto& [key, value] : dict.Entries()) {
    if (leftOut(key)) continue;
    objects::WriteName(sink, key);
    sink.Append(' ');
    WriteThrough(sink, *value, modifier);
    sink.Append('\n');
  }
}

}  // namespace

// The modifier is applied to the values only, not to `dict` itself, unlike in WriteRevisedDict.
// With every key left out, an empty dictionary is still written.
void WriteDictFiltered(objects::ZosSink& sink, const objects::ZosDict& dict, objects::ZosModifier& modifier,
                       std::span<const std::string_view> leftOut) {
  sink.Append("<<\n");
  WriteEntriesExcept(sink, dict, modifier, [&](const std::string& key) {
    return std::find(leftOut.begin(), leftOut.end(), key) != leftOut.end();
  });
  sink.Append(">>");
}

void WriteRevisedDict(objects::ZosSink& sink, const objects::ZosDict& dict, objects::ZosModifier& modifier,
                      std::span<const EntryChange> changes, DictEnd end) {
  const auto replacement = modifier.Modify(dict);
  const auto* revised = replacement ? replacement->As<objects::ZosDict>() : nullptr;
  const objects::ZosDict& source = revised ? *revised : dict;
  const auto changed = [&](std::string_view key) {
    return std::any_of(changes.begin(), changes.end(), [&](const EntryChange& change) { return change.key == key; });
  };
  sink.Append("<<\n");
  WriteEntriesExcept(sink, source, modifier, changed);
  // Each changed key once, with its last value.
  std::vector<std::string_view> written;
  // Backwards, so the first change met for a key is its last one; new values therefore come out in
  // reverse order of `changes`.
  for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
    if (std::find(written.begin(), written.end(), change->key) != written.end()) continue;
    written.push_back(change->key);
    if (!change->text) continue;
    objects::WriteName(sink, change->key);
    sink.Append(' ');
    sink.Append(*change->text);
    sink.Append('\n');
  }
  // With kOpen the caller has to append the closing brackets after its own entries.
  if (end == DictEnd::kClosed) sink.Append(">>");
}

}  // namespace zel::pivra::processor
