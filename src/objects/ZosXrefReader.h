// Reads a document's cross-reference data: the chain of classic tables and cross-reference streams from
// the last "startxref" back through Prev and XRefStm (ISO 32000-1, 7.5.4 to 7.5.8).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>

#include "objects/ZosObj.h"

namespace zel::pivra::objects {

class ZosDoc;
class ZosFileCursor;
struct ZosXrefEntry;

class ZosXrefReader {
 public:
  explicit ZosXrefReader(ZosDoc& doc) : doc_(doc) {}

  // Finds the header and the last "startxref", reads every section into the document's table and sets its
  // trailer. Throws ZosDoc::InvalidPDFFile when the data cannot be read.
  void Read();

 private:
  void FindHeader();
  std::uint64_t FindStartXref();
  // Reads the section at the offset; returns its trailer dictionary.
  std::unique_ptr<ZosDict> ReadSection(std::uint64_t offset);
  std::unique_ptr<ZosDict> ReadTable(ZosFileCursor& cursor);
  std::unique_ptr<ZosDict> ReadTrailer(std::uint64_t position);
  std::unique_ptr<ZosDict> ReadStream(std::uint64_t offset, bool hiddenEntriesOnly);
  void MergeTrailer(const ZosDict& older);
  void Set(std::uint32_t number, const ZosXrefEntry& entry, bool overridesFree);

  ZosDoc& doc_;
  std::unique_ptr<ZosDict> trailer_;
  std::uint64_t largestSize_ = 0;
  std::unordered_set<std::uint64_t> visited_;
  // Numbers that the section being read lists as free: entries of its own XRefStm may take their place.
  std::unordered_set<std::uint32_t> sectionFree_;
};

}  // namespace zel::pivra::objects
