// The fonts of one call: each font dictionary's record is built when a page first shows text in it and
// kept for the pages after; CMaps and CID tables are read once. Records are dropped between pages when
// too many gather, so that memory does not grow with a document whose pages each bring their own fonts.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "content/fonts/CMap.h"
#include "content/fonts/CodeToText.h"
#include "content/fonts/FontRecord.h"
#include "objects/ZosHandle.h"

namespace zel::pivra::content {

class FontCache {
 public:
  // `resourceFolder` holds the CMaps and CID tables, ending in a slash; empty for none.
  FontCache(std::string resourceFolder, const objects::ZosHandle& info);

  // The record of a font dictionary, or null for a font of an unhandled subtype. `key` names the
  // dictionary: its object number, or its address for one written directly (its handle keeps it alive).
  const FontRecord* Get(const objects::ZosHandle& font, std::uint64_t key);
  // Called between pages: forgets the records when there are many.
  void TrimBetweenPages();

  // The predefined CMap of the id, read on first use; null when it is missing (codes are then read as
  // two-byte CIDs).
  const CMap* GetCMap(int id);
  // The CID-to-Unicode table of the collection, or null. A supplement without its own table uses the
  // largest one below it.
  const CidToUnicode* GetCidTable(const std::string& registry, const std::string& ordering, int supplement);

 private:
  struct Entry {
    objects::ZosHandle font;
    std::unique_ptr<FontRecord> record;
  };
  std::string folder_;
  int producerPlatform_;
  std::unordered_map<std::uint64_t, Entry> records_;
  std::map<int, std::unique_ptr<CMap>> cmaps_;
  std::map<std::string, std::unique_ptr<CidToUnicode>> tables_;
};

}  // namespace zel::pivra::content
