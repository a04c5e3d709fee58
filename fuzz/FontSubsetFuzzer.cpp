// The TrueType subsetter over an sfnt file of the input: the tables read, a spread of glyphs marked
// (composites with their parts), the rest emptied and the program written.
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "marking/fonts/TrueTypeSubset.h"
#include "platform/FontTables.h"

using namespace zel::pivra;

namespace {

std::uint32_t Read(std::string_view bytes, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// The faces of a single sfnt file, read from memory: tables that lie outside the file are left out.
class MemoryFont final : public platform::FontTables {
 public:
  explicit MemoryFont(std::string_view file) {
    if (file.size() < 12) return;
    version_ = Read(file, 0, 4);
    const std::size_t count = Read(file, 4, 2);
    for (std::size_t i = 0; i < count && 12 + 16 * (i + 1) <= file.size(); ++i) {
      const std::size_t record = 12 + 16 * i;
      const std::uint32_t tag = Read(file, record, 4);
      const std::size_t offset = Read(file, record + 8, 4);
      const std::uint32_t length = Read(file, record + 12, 4);
      records_.push_back({tag, length});
      if (offset <= file.size() && length <= file.size() - offset) tables_[tag] = file.substr(offset, length);
    }
  }
  std::uint32_t SfntVersion() const override { return version_; }
  std::span<const platform::FontTableRecord> TableRecords() const& override { return records_; }
  std::string Table(std::uint32_t tag) const override {
    const auto found = tables_.find(tag);
    return found == tables_.end() ? std::string() : std::string(found->second);
  }

 private:
  std::uint32_t version_ = 0;
  std::vector<platform::FontTableRecord> records_;
  std::map<std::uint32_t, std::string_view> tables_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bytes = fuzz::Bytes(data, size);
  const MemoryFont font(bytes);
  const auto subset = marking::TrueTypeSubset::Create(font);
  if (!subset) return 0;
  if (size % 2 == 0) subset->DropCmapAndPost();
  // Glyphs of every kind of index: the first ones, a spread through the font, and some past its end.
  const std::uint32_t count = subset->GlyphCount();
  for (std::uint32_t i = 0; i < 48; ++i) {
    const std::uint32_t glyph = i < 16 ? i : (i < 40 ? (i * 2654435761u) % (count + 1) : count + i);
    if (!subset->AddGlyph(static_cast<std::uint16_t>(glyph))) break;
  }
  subset->Finish();
  (void)subset->Write();
  return 0;
}
