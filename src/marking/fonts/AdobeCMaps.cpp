/*
 * Turns UTF-16 units into CIDs by binary search in constant tables. Each public function first
 * maps the font kind to its row of kCollections and has its own answer for a kind without one.
 * Conversion and the coverage test share FindCid, so a text reported as covered converts without
 * the fallback character.
 */
#include "marking/fonts/AdobeCMaps.h"

#include <tables/UnicodeToCid.h>

#include <algorithm>
#include <array>
#include <optional>

namespace zel::pivra::marking {

namespace {

using tables::CidCollection;
using tables::UnicodeToCidPair;

struct Collection {
  CidCollection tables;
  std::string_view ordering;
  std::string_view supplement;
};

// The rows must stand in the order of the FontKind values from kJapan1 on, because CollectionOf
// uses the distance from kJapan1 as the index.
constexpr std::array<Collection, 5> kCollections = {{
    {CidCollection::kJapan1, "Japan1", "4"},
    {CidCollection::kJapan2, "Japan2", "0"},
    {CidCollection::kKorea1, "Korea1", "2"},
    {CidCollection::kGB1, "GB1", "4"},
    {CidCollection::kCNS1, "CNS1", "3"},
}};

const Collection* CollectionOf(FontKind kind) {
  // The subtraction is unsigned: a kind below kJapan1 wraps to a huge index, so the single
  // comparison below rejects kinds on both sides.
  const auto index = static_cast<std::size_t>(kind) - static_cast<std::size_t>(FontKind::kJapan1);
  return index < kCollections.size() ? &kCollections[index] : nullptr;
}

std::optional<std::uint16_t> Find(std::span<const UnicodeToCidPair> pairs, char16_t unit) {
  // Needs the pairs in ascending order of unit. The search stops at the first unit not below the
  // key, which may be a larger one, hence the equality test.
  const auto found = std::lower_bound(pairs.begin(), pairs.end(), unit,
                                      [](const UnicodeToCidPair& pair, char16_t key) { return pair.unit < key; });
  if (found == pairs.end() || found->unit != unit) return std::nullopt;
  return found->cid;
}

std::optional<std::uint16_t> FindCid(const Collection& collection, char16_t unit, WritingMode mode) {
  if (mode == WritingMode::kVertical) {
    if (const auto vertical = Find(tables::VerticalCids(collection.tables), unit)) return vertical;
  }
  return Find(tables::HorizontalCids(collection.tables), unit);
}

}  // namespace

std::uint16_t AdobeCid(FontKind kind, char16_t unit, WritingMode mode) {
  const Collection* collection = CollectionOf(kind);
  if (!collection) return unit;
  if (const auto cid = FindCid(*collection, unit, mode)) return *cid;
  // The fallback comes from the horizontal table in both writing modes.
  return Find(tables::HorizontalCids(collection->tables), u'!').value_or(0);
}

bool IsTextCoveredByAdobeCMap(FontKind kind, std::u16string_view text, WritingMode mode) {
  const Collection* collection = CollectionOf(kind);
  if (!collection) return false;
  return std::all_of(text.begin(), text.end(),
                     [&](char16_t unit) { return FindCid(*collection, unit, mode).has_value(); });
}

void ConvertTextToAdobeCIDs(FontKind kind, std::span<char16_t> text, WritingMode mode) {
  if (!CollectionOf(kind)) return;
  // Works in place, so it must run only once on a text: a second pass would take the CIDs for
  // characters.
  for (char16_t& unit : text) unit = static_cast<char16_t>(AdobeCid(kind, unit, mode));
}

std::string_view GetAdobeCMapOrdering(FontKind kind) {
  const Collection* collection = CollectionOf(kind);
  return collection ? collection->ordering : "Identity";
}

std::string_view GetAdobeCMapSupplement(FontKind kind) {
  const Collection* collection = CollectionOf(kind);
  return collection ? collection->supplement : "0";
}

}  // namespace zel::pivra::marking
