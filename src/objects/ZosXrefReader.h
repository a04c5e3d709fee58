// Reads a document's cross-reference data: the chain of classic tables and cross-reference streams from
// the last "startxref" back through Prev and XRefStm (ISO 32000-1, 7.5.4 to 7.5.8).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "objects/ZosObj.h"

namespace zel::pivra::platform {
class File;
}

namespace zel::pivra::objects {

class ZosDoc;
class ZosFileCursor;
struct ZosXrefEntry;

// Where "%PDF-" begins, looked for in the whole file since other bytes may precede it (ISO 32000-1, 7.5.2),
// and the version digits after it, which a file cut short right after the header lacks.
struct ZosPdfHeader {
  std::uint64_t offset = 0;
  bool hasVersion = false;
  int major = 0;
  int minor = 0;
};
// Throws ZosDoc::InvalidPDFFile when the file holds no "%PDF-".
ZosPdfHeader FindPdfHeader(const platform::File& file);

class ZosXrefReader {
 public:
  explicit ZosXrefReader(ZosDoc& doc) : doc_(doc) {}

  // What reading a whole chain found, that reading only what an update adds to it must know.
  struct Facts {
    std::uint64_t largestSize = 0;  // the largest Size of any section
    int sections = 0;
    // Whether the table holds what its sections do and no more or less: no entry was dropped beyond the
    // largest Size, and no main table was taken from a linearisation dictionary.
    bool plain = true;
  };

  // Finds the header and the last "startxref", reads every section into the document's table and sets its
  // trailer. Throws ZosDoc::InvalidPDFFile when the data cannot be read.
  void Read();
  // For a file that adds an incremental update to one whose chain began at `until`, as `before` found it:
  // reads only the sections before `until` over the document's table, which holds the old chain's entries,
  // marks in `added` the numbers they set, and sets the newest trailer merged with `older`. False when
  // reading the whole chain could give another table than that; the table may then hold a part of the new
  // sections, and is to be read anew.
  bool ReadAdded(std::uint64_t until, const Facts& before, const ZosDict& older, std::vector<bool>& added);

 private:
  std::uint64_t FindStartXref();
  // Reads the section at the offset; returns its trailer dictionary.
  std::unique_ptr<ZosDict> ReadSection(std::uint64_t offset);
  std::unique_ptr<ZosDict> ReadTable(ZosFileCursor& cursor);
  std::unique_ptr<ZosDict> ReadTrailer(std::uint64_t position);
  std::unique_ptr<ZosDict> ReadStream(std::uint64_t offset, bool hiddenEntriesOnly);
  // ISO 32000-1, F.3.3: T in the linearisation dictionary is the offset of the main table's first entry.
  // Nullopt when the file is not linearised.
  std::optional<std::uint64_t> LinearizedMainTableOffset();
  // A linearised file whose first-page trailer lacks Prev still has its main table: its lines are read
  // from T as objects 0 upward, without replacing the first-page entries. True when it read any.
  bool ReadLinearizedMainTable();
  void MergeTrailer(const ZosDict& older);
  // Ends a reading: the trailer without the chain's own entries, the table no longer than its largest Size.
  void Finish();
  void Set(std::uint32_t number, const ZosXrefEntry& entry, bool overridesFree);
  // Whether a newer section set the number.
  bool IsSet(std::uint32_t number) const;

  ZosDoc& doc_;
  std::unique_ptr<ZosDict> trailer_;
  std::uint64_t largestSize_ = 0;
  std::unordered_set<std::uint64_t> visited_;
  bool lastWasTable_ = false;  // the section read last was a classic table
  // Numbers that the section being read lists as free: entries of its own XRefStm may take their place.
  std::unordered_set<std::uint32_t> sectionFree_;
  std::vector<bool>* added_ = nullptr;  // reading over an old table: the numbers the new sections set
};

}  // namespace zel::pivra::objects
