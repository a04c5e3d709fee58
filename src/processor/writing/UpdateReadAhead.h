// What an incremental update reads of its input before it takes its first new number: the objects that an operation
// revises once it has taken new numbers. Parsed, they have the document note the numbers they name without defining
// them (ZosDoc::NamesBeyondTable), which the writer's new objects then leave out.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "objects/ZosDoc.h"
#include "objects/ZosPageTree.h"

namespace zel::pivra::processor {

// What an operation revises, besides the catalog, once it has taken new numbers.
struct RevisedLater {
  bool pages = false;            // the pages asked for: their annotation arrays and resources with each kind of
                                 // resource (ISO 32000-1, 12.5.2, 7.8.3)
  bool drawing = false;          // that, and each resource of those pages and their contents
  bool form = false;             // the interactive form with its fields and default resources (12.7.2)
  bool documentActions = false;  // the catalog's additional actions (12.6.3)
};

class UpdateReadAhead {
 public:
  UpdateReadAhead(objects::ZosDoc& doc, RevisedLater later) : doc_(doc), later_(later), read_(doc.GetSize()) {}

  // What the operation revises of the catalog and of the page, to be read by Read. A page is looked at once.
  void Catalog();
  void Page(const objects::ZosPageEntry& page);
  // Reads it, in ascending order of number a level at a time: objects that a file stores together are read together.
  void Read();

 private:
  // The value as it stands in the holder, and what it holds `levels` deep.
  void Take(const objects::ZosObjPtr& holder, const objects::ZosObj* value, int levels);
  void Hold(const objects::ZosObjPtr& value, int levels);
  // Whether the number is of the table and not taken before.
  bool FirstTime(std::uint32_t number);

  objects::ZosDoc& doc_;
  RevisedLater later_;
  std::vector<bool> read_;                              // by number
  std::vector<std::pair<std::uint32_t, int>> waiting_;  // to be read, with the levels below them
};

}  // namespace zel::pivra::processor
