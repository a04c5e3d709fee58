// The update that joins documents to the first one: it takes the documents one at a time, writes the
// objects of each after the first straight to the output, and keeps only what ties them together until
// the last one has been read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "objects/ZosDoc.h"
#include "processor/assembly/FieldJoin.h"
#include "processor/assembly/LayerJoin.h"
#include "processor/assembly/MergeInput.h"
#include "processor/assembly/MergeJoin.h"
#include "processor/assembly/MergeNames.h"
#include "processor/assembly/MergePlan.h"
#include "processor/assembly/MergeRenumbering.h"
#include "processor/assembly/OutlineJoin.h"
#include "processor/writing/CObjectsWriter.h"

namespace zel::pivra::processor {

class MergeAssembler {
 public:
  // `output` holds the first document's bytes already; `path` makes the document identifier.
  MergeAssembler(PdfOutput& output, const std::string& path, const objects::ZosDoc& first, MergeRules rules,
                 OutlineMode outlineMode);

  // Adds the document at position `index` (0 for the first): plans what changes in its objects, writes the
  // objects of a later document renumbered, and the revisions of the first document's.
  void Add(MergeInput& input, std::size_t index);
  // Writes the objects that tie the documents together, the new catalog, the section and the trailer.
  void Finish();

 private:
  // An object whose last entry is known only once the next document is read: the last top-level outline
  // item of a document, which leads on to the first of the next.
  struct Held {
    objects::ZosObjectId id;
    bool revision = false;  // of a first-document object, under its own number
    std::string text;       // the dictionary without its closing ">>"
  };

  // The numbers of the joined page tree and outline, which every document's objects may name.
  void TakeJoiningNumbers();
  void JoinNames(objects::ZosDoc& doc, const objects::ZosObjPtr& catalog, MergeRenumbering& renumbering);
  void TakeInfoAndPageMode(objects::ZosDoc& doc, const objects::ZosObjPtr& catalog, MergeRenumbering& renumbering,
                           std::size_t index);
  void WriteRevisions(objects::ZosDoc& doc, MergeRenumbering& renumbering, const MergePlan& plan);
  void CopyObjects(objects::ZosDoc& doc, MergeRenumbering& renumbering, const MergePlan& plan);
  void Hold(const objects::ZosDict& dict, std::uint32_t number, MergeRenumbering& renumbering, const MergePlan& plan,
            bool revision);
  void ReleaseHeld(std::optional<objects::ZosObjectId> next);
  void WritePageTree();
  std::uint32_t WriteCatalog();

  MergeRules rules_;
  OutlineMode outlineMode_;
  CObjectsWriter writer_;
  objects::ZosObjectId pagesId_;
  OutlineJoin outlines_;
  std::optional<std::string> keptOutline_;  // the catalog's Outlines value, with OutlineMode::kKept
  FieldJoin fields_;
  LayerJoin layers_;
  KeyedJoin destinations_;       // the Dests name trees
  KeyedJoin namedDestinations_;  // the catalogs' Dests dictionaries
  KeyedJoin attachments_;        // the EmbeddedFiles name trees
  std::vector<std::string> kids_;
  std::int64_t pageCount_ = 0;
  std::optional<std::string> pageMode_;
  bool infoTaken_ = false;
  objects::ZosObjectId info_;
  std::optional<std::string> directInfo_;
  std::optional<Held> held_;
};

}  // namespace zel::pivra::processor
