// A TrueType font program cut down for embedding (ISO 32000-1, 9.9): only the tables that a reader of PDF needs,
// and, once subset, only the outlines of the glyphs used. Glyph indices never change: unused glyphs stay as
// empty ones, so codes and CIDs that name glyph indices stay valid.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/FontTables.h"

namespace zel::pivra::marking {

class TrueTypeSubset {
 public:
  // The font's kept tables, read whole; null when they cannot be read: a program that is not TrueType
  // outlines (CFF), a table that is missing, damaged or cannot be fetched.
  static std::unique_ptr<TrueTypeSubset> Create(const platform::FontTables& font);

  // Leaves out 'cmap' and 'post', which a CID-keyed font does not use.
  void DropCmapAndPost();
  // Marks the glyph, with every glyph that it is composed of. False when the glyph or one of its parts is not in
  // the font or cannot be read; the font is then to be written whole.
  bool AddGlyph(std::uint16_t glyph);
  // Marks glyph 0 and empties every glyph not marked. Once only.
  void Finish();
  // The font program: the tables in their order, each padded to four bytes.
  std::string Write() const;

  std::uint32_t GlyphCount() const { return static_cast<std::uint32_t>(offsets_.size() - 1); }

  struct Table {
    std::uint32_t tag = 0;
    std::string bytes;
  };

 private:
  TrueTypeSubset() = default;
  void Load(const platform::FontTables& font);
  Table* Find(std::uint32_t tag);
  void Remove(std::uint32_t tag);

  std::vector<Table> tables_;
  bool longOffsets_ = false;
  std::vector<std::uint32_t> offsets_;  // into 'glyf', one per glyph and one more
  std::vector<bool> used_;
  bool finished_ = false;
};

// The sfnt file of the tables: offset table, directory with checksums, and the tables padded to four bytes.
std::string WriteSfnt(const std::vector<TrueTypeSubset::Table>& tables);
// The sum of the big-endian 32-bit words of the bytes padded with zeros to a multiple of four.
std::uint32_t TableChecksum(std::string_view bytes);

}  // namespace zel::pivra::marking
