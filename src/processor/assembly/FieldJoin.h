// The interactive forms of merged documents joined into one (ISO 32000-1, 12.7.2): every document's
// top-level fields in one Fields array, with the form's resources and settings that they rely on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "objects/ZosDoc.h"
#include "processor/assembly/MergeNames.h"
#include "processor/assembly/MergePlan.h"
#include "processor/assembly/MergeRenumbering.h"
#include "processor/assembly/MergeText.h"
#include "processor/writing/CObjectsWriter.h"

namespace zel::pivra::processor {

// How the top-level fields of the later documents are renamed so that names stay apart.
enum class FieldNaming {
  // Merging two documents: each named field of the second gets the number of its place in the joined list.
  kNumberedByPlace,
  // Merging a batch: a name already taken gets the first of 1, 2, 3 ... that makes it new.
  kUnique,
};

class FieldJoin {
 public:
  explicit FieldJoin(FieldNaming naming) : naming_(naming) {}

  // Adds the form of the document at position `index`: its fields join the list, and those that are renamed
  // or need an inherited entry that the joined form no longer gives them are planned for revision. Raises
  // -4 for an AcroForm entry that is no dictionary.
  void Add(objects::ZosDoc& doc, const objects::ZosObjPtr& catalog, MergeRenumbering& renumbering, MergePlan& plan,
           std::size_t index);

  bool Empty() const { return !form_; }
  // Writes the joined form as a new object and returns its number.
  std::uint32_t Write(CObjectsWriter& writer) const;

 private:
  void JoinSettings(objects::ZosDoc& doc, const objects::ZosObjPtr& form, MergeRenumbering& renumbering);
  void JoinResources(objects::ZosDoc& doc, const objects::ZosObjPtr& resources, MergeRenumbering& renumbering);
  std::optional<std::string> NewName(const std::string& name, std::size_t index, std::size_t place);

  FieldNaming naming_;
  std::optional<TextDict> form_;  // the first form met, without what is joined
  std::optional<std::string> formAppearance_;
  std::string formQuadding_;
  std::vector<std::string> fields_;
  std::vector<std::pair<std::string, TextDict>> resourceDicts_;
  TextDict resourceOthers_;
  bool needAppearances_ = false;
  std::optional<std::int64_t> sigFlags_;
  std::vector<std::string> calculationOrder_;
  UniqueNames names_;
  std::optional<std::size_t> firstFieldCount_;  // the first document's Fields entries, when it has an array
};

}  // namespace zel::pivra::processor
