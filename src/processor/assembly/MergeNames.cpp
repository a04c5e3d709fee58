/*
 * Keeps the names of joined documents apart and writes the joined entries as PDF objects.
 * KeyedJoin::Add passes a key through UniqueNames::Claim, which tries candidates from AppendDigits
 * until one is free, and stores the value under the result. StartDocument has to run between
 * documents, because Add tells a key repeated within one document from a key shared by two by the
 * set it empties. The two writers only read the entries, so they belong after the last Add.
 */
#include "processor/assembly/MergeNames.h"

#include <iterator>
#include <vector>

#include "objects/ZosSink.h"
#include "processor/assembly/MergeText.h"

namespace zel::pivra::processor {

std::string AppendDigits(std::string_view name, std::uint64_t number) {
  const std::string digits = std::to_string(number);
  std::string result(name);
  const bool big = name.starts_with("\xFE\xFF");
  const bool little = name.starts_with("\xFF\xFE");
  for (const char digit : digits) {
    // With the number 12, a big-endian name gains the bytes 00 31 00 32, a little-endian one 31 00
    // 32 00.
    if (big) result += '\0';
    result += digit;
    if (little) result += '\0';
  }
  return result;
}

std::string UniqueNames::Claim(const std::string& name) {
  if (taken_.insert(name).second) return name;
  // A reference, so the advanced suffix is remembered: claiming "A" three times gives A, A1, A2,
  // and a name A1 claimed earlier in its own right is passed over.
  std::uint64_t& suffix = nextSuffix_.try_emplace(name, 1).first->second;
  while (true) {
    std::string candidate = AppendDigits(name, suffix++);
    if (taken_.insert(candidate).second) return candidate;
  }
}

std::optional<std::string> KeyedJoin::Add(const std::string& key, std::string value) {
  // Checked before Claim, or a repeat within one document would get a suffix and join as an entry
  // of its own.
  if (!document_.insert(key).second) return std::nullopt;
  std::string joined = names_.Claim(key);
  entries_.emplace(joined, std::move(value));
  return joined;
}

namespace {

// Entries a leaf of the written tree holds: readers search the root's Limits, then one leaf.
constexpr std::size_t kLeafEntries = 256;

using Entries = std::map<std::string, std::string>;

void WritePairs(objects::ZosSink& sink, Entries::const_iterator from, Entries::const_iterator to) {
  sink.Append("/Names [ ");
  for (auto entry = from; entry != to; ++entry) {
    objects::WriteLiteralString(sink, entry->first);
    sink.Append(' ');
    sink.Append(entry->second);
    sink.Append(' ');
  }
  sink.Append("]\n");
}

}  // namespace

std::uint32_t KeyedJoin::WriteNameTree(CObjectsWriter& writer) const {
  objects::ZosSink& sink = writer.Sink();
  if (entries_.size() <= kLeafEntries) {
    const std::uint32_t root = writer.BeginNewObject();
    sink.Append("<<\n");
    WritePairs(sink, entries_.begin(), entries_.end());
    sink.Append(">>");
    writer.EndObject();
    return root;
  }
  // 600 entries make leaves of 256, 256 and 88.
  std::vector<std::uint32_t> leaves;
  for (auto from = entries_.begin(); from != entries_.end();) {
    auto to = from;
    for (std::size_t count = 0; count < kLeafEntries && to != entries_.end(); ++count) ++to;
    leaves.push_back(writer.BeginNewObject());
    sink.Append("<<\n/Limits [ ");
    objects::WriteLiteralString(sink, from->first);
    sink.Append(' ');
    // `to` is one past the leaf's last entry, and a leaf holds at least one, so stepping back
    // stays inside it.
    objects::WriteLiteralString(sink, std::prev(to)->first);
    sink.Append(" ]\n");
    WritePairs(sink, from, to);
    sink.Append(">>");
    writer.EndObject();
    from = to;
  }
  const std::uint32_t root = writer.BeginNewObject();
  sink.Append("<<\n/Kids [ ");
  for (const std::uint32_t leaf : leaves) sink.Append(ReferenceText({leaf, 0}) + " ");
  sink.Append("]\n>>");
  writer.EndObject();
  return root;
}

std::uint32_t KeyedJoin::WriteNameDictionary(CObjectsWriter& writer) const {
  objects::ZosSink& sink = writer.Sink();
  const std::uint32_t number = writer.BeginNewObject();
  sink.Append("<<\n");
  for (const auto& [key, value] : entries_) {
    objects::WriteName(sink, key);
    sink.Append(' ');
    sink.Append(value);
    sink.Append('\n');
  }
  sink.Append(">>");
  writer.EndObject();
  return number;
}

}  // namespace zel::pivra::processor
