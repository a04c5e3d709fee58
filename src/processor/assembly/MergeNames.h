// Names that several merged documents may each use: field names, and the keys of the name trees and
// Dests dictionaries that are joined into one. A name that an earlier document took already gets digits.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "processor/writing/CObjectsWriter.h"

namespace zel::pivra::processor {

// The name with the decimal digits of `number` appended in the name's own encoding: as UTF-16BE (or, after
// the little-endian mark some producers write, UTF-16LE) characters when the name begins with that byte
// order mark (ISO 32000-1, 7.9.2.2), as single bytes otherwise, which PDFDocEncoding and UTF-8 share.
std::string AppendDigits(std::string_view name, std::uint64_t number);

// The names taken so far.
class UniqueNames {
 public:
  // The name itself when it is not taken yet, else the name followed by 1, 2, 3 and so on, the first that
  // is not taken; the name returned is taken from then on.
  std::string Claim(const std::string& name);

 private:
  std::unordered_set<std::string> taken_;
  // The suffix to try next for a name: every smaller one is taken, and names are never given back.
  std::unordered_map<std::string, std::uint64_t> nextSuffix_;
};

// The entries of one kind of name tree (ISO 32000-1, 7.9.6), or of the catalog's Dests dictionary, of
// several documents joined into one, the values held as PDF text.
class KeyedJoin {
 public:
  // Starts the entries of the next document.
  void StartDocument() { document_.clear(); }
  // Adds an entry; returns the key under which it joins, which differs from `key` when an earlier document
  // uses that key, or nothing when this document listed the key before (the first entry counts).
  std::optional<std::string> Add(const std::string& key, std::string value);
  bool Empty() const { return entries_.empty(); }

  // Writes the entries, in key order, as a name tree of new objects, and returns its root.
  std::uint32_t WriteNameTree(CObjectsWriter& writer) const;
  // Writes them as a dictionary whose keys are names, a new object, and returns its number.
  std::uint32_t WriteNameDictionary(CObjectsWriter& writer) const;

 private:
  UniqueNames names_;
  std::map<std::string, std::string> entries_;  // ordered bytewise, as name trees are (7.9.6)
  std::unordered_set<std::string> document_;
};

}  // namespace zel::pivra::processor
