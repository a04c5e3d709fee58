// The fonts of one call: each font dictionary's record is built when a page first shows text in it and
// kept for the pages after; CMaps and CID tables are read once. When too many records gather, those that
// the last page did not use are dropped between pages, so that memory does not grow with a document whose
// pages each bring their own fonts, while a font that every page uses is built once, however many other fonts
// the pages bring.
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
  // Called between pages: when there are many records, forgets those that the page just read did not use.
  void TrimBetweenPages();
  // How many records are kept.
  std::size_t KeptRecords() const { return records_.size(); }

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
    std::uint64_t page = 0;  // the last page that used it
  };
  std::string folder_;
  int producerPlatform_;
  std::unordered_map<std::uint64_t, Entry> records_;
  std::uint64_t page_ = 0;  // how many pages were read before the current one
  std::map<int, std::unique_ptr<CMap>> cmaps_;
  std::map<std::string, std::unique_ptr<CidToUnicode>> tables_;
};

}  // namespace zel::pivra::content
