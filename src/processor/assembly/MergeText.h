// The pieces of PDF text that a merge holds while the numbers they refer to are still being handed out:
// values already written through their document's renumbering, and dictionaries made of such values.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "objects/ZosModifier.h"
#include "objects/ZosObj.h"
#include "objects/ZosSink.h"

namespace zel::pivra::processor {

// "n g R".
std::string ReferenceText(objects::ZosObjectId id);

// Writes the object as ZosObj::Write does for a child: its replacement by the modifier when there is one.
void WriteThrough(objects::ZosSink& sink, const objects::ZosObj& object, objects::ZosModifier& modifier);
std::string TextThrough(const objects::ZosObj& object, objects::ZosModifier& modifier);

// Writes "[ ", each text followed by a blank, then "]".
void WriteArrayOfTexts(objects::ZosSink& sink, std::span<const std::string> items);

// A dictionary whose values are PDF text, in the order in which they were set.
class TextDict {
 public:
  // The entries of the dictionary, their values written through the modifier, except the keys left out.
  static TextDict From(const objects::ZosDict& dict, objects::ZosModifier& modifier,
                       std::span<const std::string_view> leftOut = {});

  // Replaces the value in its place, or appends the entry.
  void Set(std::string_view key, std::string text);
  const std::string* Get(std::string_view key) const&;
  const std::string* Get(std::string_view key) const&& = delete;
  bool Empty() const { return entries_.empty(); }
  std::span<const std::pair<std::string, std::string>> Entries() const { return entries_; }

  // The entries alone, one a line, as ZosDict writes them.
  void WriteEntries(objects::ZosSink& sink) const;
  // "<<\n", the entries, ">>".
  std::string Text() const;

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace zel::pivra::processor
