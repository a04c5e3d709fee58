/*
 * Builds font records, CMaps and CID tables on first request and hands out pointers to objects it
 * goes on owning. Get stamps a record with the current page number, and TrimBetweenPages compares
 * the stamps before it moves that number on. A record pointer may thus end at the next trim, while
 * CMap and table pointers last as long as the cache.
 */
#include "content/fonts/FontCache.h"

#include <algorithm>

#include "content/fonts/FontBuilding.h"
#include "objects/Limits.h"

namespace zel::pivra::content {

using objects::limits::kMaxKeptFonts;

namespace {

// Supplements run to single digits; the spelling of one above 9 follows the character after '9'.
constexpr int kMaxSupplement = 40;

}  // namespace

FontCache::FontCache(std::string resourceFolder, const objects::ZosHandle& info)
    : folder_(std::move(resourceFolder)), producerPlatform_(ProducerPlatform(info)) {}

const FontRecord* FontCache::Get(const objects::ZosHandle& font, std::uint64_t key) {
  if (const auto found = records_.find(key); found != records_.end()) {
    found->second.page = page_;
    return found->second.record.get();
  }
  std::unique_ptr<FontRecord> record = BuildFontRecord(font, *this);
  const FontRecord* result = record.get();
  // A null record is kept as well, so an unhandled font is not examined again while its entry
  // lasts.
  records_.emplace(key, Entry{font, std::move(record), page_});
  return result;
}

void FontCache::TrimBetweenPages() {
  if (records_.size() > kMaxKeptFonts) {
    std::erase_if(records_, [&](const auto& entry) { return entry.second.page != page_; });
  }
  ++page_;
}

const CMap* FontCache::GetCMap(int id) {
  const std::string_view name = PredefinedCMapName(id);
  if (name.empty()) return nullptr;
  auto& slot = cmaps_[id];
  // An empty CMap in the slot marks a load that failed, which is not tried again.
  if (slot) return slot->Empty() ? nullptr : slot.get();
  slot = std::make_unique<CMap>();
  if (name == "Identity-H" || name == "Identity-V") {
    *slot = CMap::Identity();
  } else if (folder_.empty() || !slot->Load(folder_ + std::string(name))) {
    *slot = CMap();
  }
  return slot->Empty() ? nullptr : slot.get();
}

const CidToUnicode* FontCache::GetCidTable(const std::string& registry, const std::string& ordering, int supplement) {
  const std::string collection = registry + "-" + ordering;
  // Both strings become part of a file name, so separators and parent steps are refused.
  if (folder_.empty() || collection.find('/') != std::string::npos || collection.find("..") != std::string::npos) {
    return nullptr;
  }
  // Tables are kept by the file they come from, so that supplements sharing one file share it in memory.
  for (int s = std::clamp(supplement, 0, kMaxSupplement); s >= 0; --s) {
    const std::string name = collection + "-" + std::string(1, static_cast<char>('0' + s));
    if (const auto known = tables_.find(name); known != tables_.end()) {
      if (known->second) return known->second.get();
      continue;
    }
    auto table = std::make_unique<CidToUnicode>();
    // A null entry records a missing file. If supplement 6 is asked for and only 4 exists, 6 and 5
    // are stored as null and later calls pass over them.
    if (!table->Load(folder_ + name)) table.reset();
    const CidToUnicode* result = table.get();
    tables_.emplace(name, std::move(table));
    if (result) return result;
  }
  return nullptr;
}

}  // namespace zel::pivra::content
