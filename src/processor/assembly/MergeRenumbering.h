// What the objects of a merged document pass through on their way to the output: references move into
// the document's share of the object numbers, and links to named destinations whose names the merge
// had to change (ISO 32000-1, 12.3.2.3) use the new names.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "objects/ZosDoc.h"
#include "objects/ZosModifier.h"
#include "processor/writing/CObjectsWriter.h"

namespace zel::pivra::processor {

// The first document keeps its numbers and generations; the others are renumbered.
enum class Numbering { kKept, kShifted };

class MergeRenumbering final : public objects::ZosModifier {
 public:
  // Object n (0 < n < size) of the document becomes object n + offset. A reference to any other number
  // names no object of the document (ISO 32000-1, 7.3.10) and is written as null, so that it cannot come
  // to name an object of another document.
  MergeRenumbering(const objects::ZosDoc& doc, Numbering numbering, std::uint32_t offset, std::uint32_t size);

  std::unique_ptr<objects::ZosObj> Modify(const objects::ZosObj& object) override;

  // The identity that the document's object takes in the output.
  objects::ZosObjectId NewId(std::uint32_t number) const;
  std::uint32_t Offset() const { return offset_; }
  bool Holds(std::uint32_t number) const { return number > 0 && number < size_; }

  // Links that use the old name of a destination are given the new one: a name names an entry of the
  // catalog's Dests dictionary, a string one of the Dests name tree.
  void RenameNamedDestination(std::string old, std::string renamed) { names_[std::move(old)] = std::move(renamed); }
  void RenameStringDestination(std::string old, std::string renamed) { strings_[std::move(old)] = std::move(renamed); }

 private:
  std::unique_ptr<objects::ZosObj> RenamedDestination(const objects::ZosDict& dict) const;

  const objects::ZosDoc& doc_;
  Numbering numbering_;
  std::uint32_t offset_;
  std::uint32_t size_;
  ZosReferenceIncrementer incrementer_;
  std::map<std::string, std::string> names_;
  std::map<std::string, std::string> strings_;
};

}  // namespace zel::pivra::processor
