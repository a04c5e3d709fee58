/*
 * Builds PDF text from objects and keeps it in strings that can still be edited before they reach
 * the output. Values go through the modifier into a string sink, TextDict::From gathers them under
 * their keys, and Set overwrites or adds entries until WriteEntries or Text emits them. Texts are
 * pasted in verbatim, so callers must pass complete PDF syntax.
 */
#include "processor/assembly/MergeText.h"

#include <algorithm>

#include "objects/ZosModifier.h"
#include "objects/ZosSink.h"

namespace zel::pivra::processor {

using objects::ZosSink;

std::string ReferenceText(objects::ZosObjectId id) {
  return std::to_string(id.number) + " " + std::to_string(id.generation) + " R";
}

void WriteThrough(ZosSink& sink, const objects::ZosObj& object, objects::ZosModifier& modifier) {
  if (const auto replacement = modifier.Modify(object)) {
    replacement->Write(sink, modifier);
  } else {
    object.Write(sink, modifier);
  }
}

std::string TextThrough(const objects::ZosObj& object, objects::ZosModifier& modifier) {
  objects::ZosStringSink sink;
  WriteThrough(sink, object, modifier);
  // A member of a local is not moved implicitly, so without std::move the text would be copied.
  return std::move(sink.text);
}

void WriteArrayOfTexts(ZosSink& sink, std::span<const std::string> items) {
  sink.Append("[ ");
  for (const std::string& item : items) {
    sink.Append(item);
    // No items give "[ ]"; "1 0 R" and "2 0 R" give "[ 1 0 R 2 0 R ]".
    sink.Append(' ');
  }
  sink.Append(']');
}

TextDict TextDict::From(const objects::ZosDict& dict, objects::ZosModifier& modifier,
                        std::span<const std::string_view> leftOut) {
  TextDict copy;
  for (const auto& [key, value] : dict.Entries()) {
    // Skipped before TextThrough runs, so the modifier is not asked about a value left out.
    if (std::find(leftOut.begin(), leftOut.end(), key) != leftOut.end()) continue;
    copy.entries_.emplace_back(key, TextThrough(*value, modifier));
  }
  return copy;
}

void TextDict::Set(std::string_view key, std::string text) {
  for (auto& [name, value] : entries_) {
    if (name == key) {
      value = std::move(text);
      return;
    }
  }
  entries_.emplace_back(std::string(key), std::move(text));
}

// The pointer leads into entries_: a Set that appends may reallocate the vector and leave it
// dangling.
const std::string* TextDict::Get(std::string_view key) const& {
  for (const auto& [name, value] : entries_) {
    if (name == key) return &value;
  }
  return nullptr;
}

void TextDict::WriteEntries(ZosSink& sink) const {
  for (const auto& [key, value] : entries_) {
    objects::WriteName(sink, key);
    sink.Append(' ');
    sink.Append(value);
    sink.Append('\n');
  }
}

std::string TextDict::Text() const {
  objects::ZosStringSink sink;
  sink.Append("<<\n");
  WriteEntries(sink);
  sink.Append(">>");
  return std::move(sink.text);
}

}  // namespace zel::pivra::processor
