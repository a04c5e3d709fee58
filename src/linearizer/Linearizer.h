// Everything one linearisation gathers between planning and writing: the object lists of the output's
// sections, one record per page and per embedded file, the generic hint tables, the new numbers, and the
// bits of the hint tables (ISO 32000-1, Annex F).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/interpreter/ResourceScan.h"
#include "linearizer/HintRecords.h"
#include "linearizer/NumberSets.h"
#include "linearizer/ObjectWalkers.h"
#include "linearizer/SourceDocument.h"
#include "processor/rewriting/ObjectNumbers.h"
#include "processor/writing/PdfOutput.h"

namespace zel::pivra::processor {

class Linearizer {
 public:
  explicit Linearizer(SourceDocument& document);
  Linearizer(const Linearizer&) = delete;
  Linearizer& operator=(const Linearizer&) = delete;
  ~Linearizer() = default;

  // Section planning and renumbering: every object reachable from the catalog, the information and the
  // encryption dictionary goes into exactly one list, and gets its new number.
  void Plan();

  // The walks of the object graph. Each object number is recorded once per seen set.
  void CollectReferenced(const objects::ZosObjPtr& holder, const objects::ZosObj& value, ObjectList& output,
                         NumberSet& seen, PageTreeNodes pageTree) const;
  // The value of the dictionary's key, passing over the page tree.
  void CollectFromKey(const objects::ZosObjPtr& dict, std::string_view key, ObjectList& output, NumberSet& seen) const;
  void CollectOutlineObjects(ObjectList& output) const;
  void CollectEmbeddedFiles();
  // The objects of one page, in the order a viewer needs them. Raises -4 for a page that is no dictionary.
  void CollectPageObjects(std::size_t index);

  // Writes the catalog, the document-level objects, the first page and, when the document opens with them,
  // the outlines; then every other object into the main section.
  void WriteFirstPageSection(PdfOutput& output);
  void WriteMainSection(PdfOutput& output);
  // Turns the section offsets recorded while writing into hint-table locations.
  void ShiftLocations(std::uint64_t firstPageSection, std::uint64_t mainSection);

  // The identifiers of the shared object hint table, defined with the tables that use them.
  class SharedObjectId;
  void BuildHintTables();
  // The hint stream object, compressed, and encrypted for its number when the document is.
  std::string WriteHintStream() const;

  // The planned numbers.
  std::uint32_t NewNumber(std::uint32_t oldNumber) const { return renumbering.Find(oldNumber); }
  std::uint32_t ParameterDictionaryNumber() const { return NewNumber(source.Catalog()) - 1; }
  std::uint32_t FirstPageObjectNumber() const { return NewNumber(pageObjects.Numbers(0).front()); }
  // The objects that the hint tables count for the page: the first page's include the outlines written with it.
  std::size_t PageObjectCount(std::size_t page) const;
  std::uint32_t HintStreamNumber() const { return hintStreamNumber; }

  SourceDocument& source;

  // The sections' objects by their input numbers, each in written order.
  ObjectList documentObjects;
  ObjectList sharedObjects;
  ObjectList otherObjects;
  ObjectList outlineObjects;
  ObjectList thumbnailSharedObjects;
  ObjectList formObjects;
  ObjectList formSharedRefs;
  ObjectList destinationObjects;
  ObjectList pageLabelObjects;
  ObjectList infoObjects;
  std::vector<std::uint64_t> groupLengths;  // of each shared object entry, in identifier order

  // What the hint tables say of the groups: new numbers, locations, lengths.
  std::uint32_t firstThumbnailNumber = 0;
  std::uint64_t firstThumbnailLocation = 0;
  std::uint32_t firstThumbnailSharedNumber = 0;
  std::uint64_t firstThumbnailSharedLocation = 0;
  std::uint64_t thumbnailSharedLength = 0;
  std::vector<EmbeddedFileHintRecord> embeddedFiles;
  std::uint32_t firstEmbeddedFileNumber = 0;
  std::uint64_t firstEmbeddedFileLocation = 0;
  GenericHintRecord infoTable;
  GenericHintRecord outlineTable;
  GenericHintRecord destinationTable;
  GenericHintRecord pageLabelTable;
  GenericHintRecord formTable;
  std::uint32_t hintStreamNumber = 0;
  std::uint32_t firstSharedNumber = 0;
  std::uint64_t firstSharedLocation = 0;
  std::vector<PageHintRecord> pages;
  std::uint64_t firstPageLocation = 0;  // of the first page's page object
  // Of each page that has a thumbnail, in page order.
  std::vector<std::uint64_t> thumbnailLengths;
  // A list for each page, in page order: the page's own objects, the page object first, in written order,
  // each with the eighths of the content that come before its first use.
  ObjectGroups pageObjects;
  // The shared objects each page uses (none for the first), each with its position as above.
  ObjectGroups pageSharedRefs;
  // Each page's thumbnail and what it alone uses.
  ObjectGroups pageThumbnails;

  bool outlinesFirst = false;
  RenumberMap renumbering;
  // Where each object starts inside its section, in written order: the catalog first in the first-page
  // section, the first object of the second page first in the main section. The hint tables describe files
  // of up to 4 GiB, so 32 bits hold every offset.
  std::vector<std::uint32_t> firstPageOffsets;
  std::vector<std::uint32_t> mainOffsets;

  HintBitWriter bits;
  std::array<std::uint64_t, 8> tableEnds{};
  unsigned sharedIdBits = 0;

 private:
  void CollectDocumentObjects(DocumentNumberSet& placed, ObjectNumberSet& catalogKeys);
  void AssignSharedObjects(DocumentNumberSet& placed);
  void CollectLateObjects(DocumentNumberSet& placed, const ObjectNumberSet& catalogKeys);
  void Renumber();
  // Drops from the list what is placed already and what repeats; with kPlace, what is kept becomes placed.
  enum class Placing { kPlace, kLeave };
  void RemovePlacedObjects(ObjectList& list, NumberSet& placed, Placing placing);
  void RemovePlacedObjects(ObjectGroups& groups, NumberSet& placed, Placing placing);
  bool StaysUnplaced(std::uint32_t number, NumberSet& placed, Placing placing);

  // The steps of collecting one page (PageObjects.cpp).
  struct ContentPiece {
    std::uint32_t number = 0;
    std::uint64_t length = 0;
  };
  std::vector<ContentPiece> ScanContents(const objects::ZosObjPtr& page);
  void CollectPageResources(const objects::ZosObjPtr& page, const std::vector<ContentPiece>& pieces);
  void CollectOtherPageEntries(const objects::ZosObjPtr& page);

  // What the collection of one page works with, kept from page to page so that its room is reused.
  struct PageScan {
    ObjectList objects;  // the page's own, in written order
    ObjectList images;
    ObjectList fontFiles;
    ObjectList thumbnail;
    std::vector<content::ContentResourceUse> uses;
    std::uint64_t contentLength = 0;  // of the decoded content streams together
  };
  PageScan scan_;
  FiguresByNumber positions_;
  ReusableNumberSet pageSeen_;
  ReusableNumberSet scratch_;
};

}  // namespace zel::pivra::processor
