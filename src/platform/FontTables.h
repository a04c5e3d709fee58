// The tables of a font in the sfnt format (TrueType and OpenType), as a reader of font programs sees them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zel::pivra::platform {

// A table tag as the font stores it, the first character in the highest byte: TableTag("glyf").
constexpr std::uint32_t TableTag(std::string_view four) {
  std::uint32_t tag = 0;
  for (std::size_t i = 0; i < 4; ++i) tag = (tag << 8) | static_cast<std::uint8_t>(i < four.size() ? four[i] : ' ');
  return tag;
}

struct FontTableRecord {
  std::uint32_t tag = 0;
  std::uint32_t length = 0;  // as the directory declares it
};

class FontTables {
 public:
  virtual ~FontTables() = default;
  // The version of the face's offset table: 0x00010000 for TrueType outlines, "OTTO" for CFF ones.
  virtual std::uint32_t SfntVersion() const = 0;
  // The face's table directory, in its own order.
  virtual std::span<const FontTableRecord> TableRecords() const& = 0;
  std::span<const FontTableRecord> TableRecords() const&& = delete;
  // The bytes of a table; empty when the face has none or it cannot be read.
  virtual std::string Table(std::uint32_t tag) const = 0;
};

}  // namespace zel::pivra::platform
