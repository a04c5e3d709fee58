// Marking the glyphs a text uses, composites with their parts, and emptying the others.
#include <vector>

#include "marking/fonts/ByteCursor.h"
#include "marking/fonts/TrueTypeSubset.h"

namespace zel::pivra::marking {

namespace {

using platform::TableTag;

// Flags of a composite glyph's component records, as the TrueType 'glyf' table defines them.
constexpr std::uint16_t kArgumentsAreWords = 0x0001;
constexpr std::uint16_t kHasScale = 0x0008;
constexpr std::uint16_t kMoreComponents = 0x0020;
constexpr std::uint16_t kHasXYScale = 0x0040;
constexpr std::uint16_t kHasTwoByTwo = 0x0080;
constexpr std::uint16_t kCompositeContours = 0xFFFF;

// The glyphs a composite glyph is made of; none for a simple or empty glyph.
std::vector<std::uint16_t> Components(std::string_view glyph) {
  std::vector<std::uint16_t> components;
  if (glyph.empty()) return components;
  ByteCursor data(glyph);
  if (data.U16() != kCompositeContours) return components;
  data.Skip(8);  // the bounding box
  std::uint16_t flags = 0;
  do {
    flags = data.U16();
    components.push_back(data.U16());
    data.Skip((flags & kArgumentsAreWords) ? 4 : 2);
    if (flags & kHasScale) data.Skip(2);
    if (flags & kHasXYScale) data.Skip(4);
    if (flags & kHasTwoByTwo) data.Skip(8);
  } while (flags & kMoreComponents);
  return components;
}

}  // namespace

bool TrueTypeSubset::AddGlyph(std::uint16_t glyph) {
  const std::string_view glyf = Find(TableTag("glyf"))->bytes;
  // A work list, not recursion: a font may nest composites deeply or in a cycle.
  std::vector<std::uint16_t> pending{glyph};
  try {
    while (!pending.empty()) {
      const std::uint16_t next = pending.back();
      pending.pop_back();
      if (next >= used_.size()) return false;
      if (used_[next]) continue;
      used_[next] = true;
      const auto parts = Components(glyf.substr(offsets_[next], offsets_[next + 1] - offsets_[next]));
      pending.insert(pending.end(), parts.begin(), parts.end());
    }
  } catch (const FontDataError&) {
    return false;
  }
  return true;
}

void TrueTypeSubset::Finish() {
  if (finished_) return;
  finished_ = true;
  // .notdef, which readers draw for missing glyphs, with its parts when it is a composite. A part that cannot
  // be read leaves .notdef marked all the same.
  if (!used_.empty()) AddGlyph(0);
  Table& glyf = *Find(TableTag("glyf"));
  Table& loca = *Find(TableTag("loca"));
  std::string kept;
  std::string locations;
  locations.reserve(loca.bytes.size());
  std::uint32_t total = 0;
  for (std::size_t glyph = 0; glyph < used_.size(); ++glyph) {
    longOffsets_ ? AppendU32(locations, total) : AppendU16(locations, total / 2);
    if (!used_[glyph]) continue;
    // Offsets of the short form are even, so every glyph's size is too.
    kept.append(glyf.bytes, offsets_[glyph], offsets_[glyph + 1] - offsets_[glyph]);
    total = static_cast<std::uint32_t>(kept.size());
  }
  longOffsets_ ? AppendU32(locations, total) : AppendU16(locations, total / 2);
  // The table keeps its size: entries past the last glyph, if the font has any, stay as they were.
  loca.bytes.replace(0, locations.size(), locations);
  glyf.bytes = std::move(kept);
}

}  // namespace zel::pivra::marking
