// Reading the tables that a subset keeps, and the glyph locations in 'loca'.
#include <algorithm>
#include <array>

#include "marking/fonts/ByteCursor.h"
#include "marking/fonts/TrueTypeSubset.h"

namespace zel::pivra::marking {

namespace {

using platform::TableTag;

constexpr std::uint32_t kTrueTypeVersion = 0x00010000;
constexpr std::uint32_t kMaxpVersion1 = 0x00010000;
constexpr std::uint32_t kMaxpVersionHalf = 0x00005000;

// The tables a reader of PDF uses from an embedded TrueType program; bitmaps, vertical metrics, device metrics
// and signatures, which the subset would make false, are never among them.
constexpr std::array<std::uint32_t, 12> kKeptTables = {
    TableTag("head"), TableTag("hhea"), TableTag("loca"), TableTag("maxp"), TableTag("cvt "), TableTag("prep"),
    TableTag("glyf"), TableTag("hmtx"), TableTag("fpgm"), TableTag("cmap"), TableTag("OS/2"), TableTag("post")};

bool IsKept(std::uint32_t tag) { return std::find(kKeptTables.begin(), kKeptTables.end(), tag) != kKeptTables.end(); }

// An 'OS/2' table of version 0 comes from fonts whose 'cmap' readers misread when a long 'post' is present.
bool CmapIsUnreliable(const TrueTypeSubset::Table* os2, const TrueTypeSubset::Table* post) {
  if (!os2 || !post || post->bytes.size() <= 32) return false;
  return ByteCursor(os2->bytes).U16() == 0;
}

}  // namespace

std::unique_ptr<TrueTypeSubset> TrueTypeSubset::Create(const platform::FontTables& font) {
  std::unique_ptr<TrueTypeSubset> subset(new TrueTypeSubset());
  try {
    subset->Load(font);
  } catch (const FontDataError&) {
    return nullptr;
  }
  return subset;
}

void TrueTypeSubset::Load(const platform::FontTables& font) {
  // Outlines in CFF ('OTTO') are not subset here, nor are programs of any other version.
  if (font.SfntVersion() != kTrueTypeVersion) throw FontDataError();
  for (const auto& record : font.TableRecords()) {
    if (!IsKept(record.tag) || Find(record.tag)) continue;
    Table table{record.tag, font.Table(record.tag)};
    if (table.bytes.empty() && record.length != 0) throw FontDataError();
    tables_.push_back(std::move(table));
  }
  if (CmapIsUnreliable(Find(TableTag("OS/2")), Find(TableTag("post")))) Remove(TableTag("cmap"));

  const Table* head = Find(TableTag("head"));
  const Table* maxp = Find(TableTag("maxp"));
  const Table* loca = Find(TableTag("loca"));
  const Table* glyf = Find(TableTag("glyf"));
  if (!head || !maxp || !loca || !glyf) throw FontDataError();
  ByteCursor headData(head->bytes);
  if (headData.U32() != kTrueTypeVersion) throw FontDataError();
  headData.Skip(46);
  const std::uint16_t locaFormat = headData.U16();
  if (locaFormat > 1) throw FontDataError();
  longOffsets_ = locaFormat == 1;
  ByteCursor maxpData(maxp->bytes);
  const std::uint32_t maxpVersion = maxpData.U32();
  if (maxpVersion != kMaxpVersion1 && maxpVersion != kMaxpVersionHalf) throw FontDataError();
  const std::uint16_t glyphCount = maxpData.U16();

  // One offset more than glyphs; each no smaller than the one before, the last within 'glyf'.
  ByteCursor locaData(loca->bytes);
  offsets_.reserve(glyphCount + 1u);
  for (std::uint32_t i = 0; i <= glyphCount; ++i) {
    const std::uint32_t offset = longOffsets_ ? locaData.U32() : 2u * locaData.U16();
    if (!offsets_.empty() && offset < offsets_.back()) throw FontDataError();
    offsets_.push_back(offset);
  }
  if (offsets_.back() > glyf->bytes.size()) throw FontDataError();
  used_.assign(glyphCount, false);
}

TrueTypeSubset::Table* TrueTypeSubset::Find(std::uint32_t tag) {
  const auto found = std::find_if(tables_.begin(), tables_.end(), [&](const Table& table) { return table.tag == tag; });
  return found == tables_.end() ? nullptr : &*found;
}

void TrueTypeSubset::Remove(std::uint32_t tag) {
  std::erase_if(tables_, [&](const Table& table) { return table.tag == tag; });
}

void TrueTypeSubset::DropCmapAndPost() {
  Remove(TableTag("cmap"));
  Remove(TableTag("post"));
}

}  // namespace zel::pivra::marking
