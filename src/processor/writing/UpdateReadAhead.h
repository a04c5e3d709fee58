// What an incremental update reads of its input before it takes its first new number: the objects that a marking
// operation may revise, or read, once it has taken new numbers. Parsed, they have the document note the numbers
// they name without defining (ZosDoc::NamesBeyondTable), which the writer's new objects then leave out.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "objects/ZosDoc.h"
#include "objects/ZosPageTree.h"

namespace zel::pivra::processor {

class UpdateReadAhead {
 public:
  explicit UpdateReadAhead(objects::ZosDoc& doc) : doc_(doc), read_(doc.GetSize()) {}

  // The interactive form with its fields and default resources (ISO 32000-1, 12.7.2), and the document's
  // additional actions (12.6.3).
  void Catalog();
  // The page's resources, its own or inherited, with each kind of resource and each resource (7.8.3), its
  // annotation array and its contents.
  void Page(const objects::ZosPageEntry& page);

 private:
  // The value and what it holds, `levels` deep, references followed; each object of the file read once.
  void Read(const objects::ZosObjPtr& value, int levels);
  void Read(const objects::ZosObjPtr& holder, std::string_view key, int levels);
  // Whether the number is of the table and not read ahead before.
  bool FirstTime(std::uint32_t number);

  objects::ZosDoc& doc_;
  std::vector<bool> read_;  // by number
};

}  // namespace zel::pivra::processor
