// The objects that more than one page (or the form, a thumbnail, an embedded file) uses go to the shared
// objects section; what remains after the pages is placed in the order of the main section, and every
// object gets its new number.
#include "linearizer/Linearizer.h"

namespace zel::pivra::processor {

using objects::ZosDict;
using objects::ZosObjPtr;

namespace {

// One list that the counting goes through, and where its uses of shared objects are recorded.
struct UsingList {
  ObjectList* objects;
  ObjectList* sharedRefs;    // null: the uses are not recorded (thumbnails)
  ObjectList* sharedPlaces;  // where a shared object met first in this list goes
};

}  // namespace

void Linearizer::AssignSharedObjects(DocumentNumberSet& placed) {
  std::vector<UsingList> lists;
  for (std::size_t page = 1; page < pages.size(); ++page) {
    lists.push_back({&pages[page].objects, &pages[page].sharedRefs, &sharedObjects});
  }
  lists.push_back({&formObjects, &formSharedRefs, &sharedObjects});
  for (PageHintRecord& page : pages) lists.push_back({&page.thumbnailObjects, nullptr, &thumbnailSharedObjects});
  for (EmbeddedFileHintRecord& file : embeddedFiles) lists.push_back({&file.objects, &file.sharedRefs, &sharedObjects});

  DocumentNumberSet counted(source.TableSize());
  DocumentNumberSet shared(source.TableSize());
  // The document-level objects lie ahead of the first page and have no shared entry (ISO 32000-1, Annex F
  // counts the shared entries from the first page's page object); every reader has them before any page.
  DocumentNumberSet documentLevel(source.TableSize());
  for (const std::uint32_t number : documentObjects) documentLevel.Insert(number);
  for (const UsingList& list : lists) {
    for (const std::uint32_t number : *list.objects) {
      if (!counted.Insert(number)) shared.Insert(number);
    }
  }
  // An object placed before (in the first page, say) or used twice moves out of the list; the list records
  // the use, and an object not placed yet goes to the shared section at its first use.
  for (const UsingList& list : lists) {
    ObjectList kept;
    for (const std::uint32_t number : *list.objects) {
      if (!placed.Contains(number) && !shared.Contains(number)) {
        placed.Insert(number);
        kept.push_back(number);
        continue;
      }
      if (placed.Insert(number)) list.sharedPlaces->push_back(number);
      if (list.sharedRefs && !documentLevel.Contains(number)) list.sharedRefs->push_back(number);
    }
    *list.objects = std::move(kept);
  }
}

void Linearizer::CollectLateObjects(DocumentNumberSet& placed, const ObjectNumberSet& catalogKeys) {
  const ZosObjPtr catalog = source.Fetch(source.Catalog());
  if (!outlinesFirst) {
    CollectOutlineObjects(outlineObjects);
    RemovePlacedObjects(outlineObjects, placed, Placing::kPlace);
  }
  const ZosObjPtr names = source.FetchEntry(catalog, "Names");
  if (names && names->Is<ZosDict>()) CollectFromKey(names, "Dests", destinationObjects, placed);
  CollectFromKey(catalog, "PageLabels", pageLabelObjects, placed);
  if (source.Info() != 0) {
    // What the pages or the catalog use is written with them already; the rest belongs to the information.
    const ZosObjPtr info = source.Fetch(source.Info());
    if (!source.IsAbsent(source.Info(), *info) && placed.Insert(source.Info())) {
      infoObjects.push_back(source.Info());
      CollectReferenced(info, *info, infoObjects, placed, PageTreeNodes::kEnter);
    }
  }
  for (const std::uint32_t number : catalogKeys.Ascending()) {
    const ZosObjPtr object = source.Fetch(number);
    CollectReferenced(object, *object, otherObjects, placed, PageTreeNodes::kPassOver);
  }
  // Everything else that the catalog reaches, the nodes of the page tree among it.
  CollectReferenced(catalog, *catalog, otherObjects, placed, PageTreeNodes::kEnter);
}

void Linearizer::Renumber() {
  std::uint32_t next = 1;
  const auto number = [&](const ObjectList& list) {
    for (const std::uint32_t object : list) renumbering.Set(object, next++);
  };
  const auto numberGroup = [&](const ObjectList& list, std::uint32_t& first) {
    if (!list.empty()) first = next;
    number(list);
  };
  for (std::size_t page = 1; page < pages.size(); ++page) number(pages[page].objects);
  numberGroup(sharedObjects, firstSharedNumber);
  for (const EmbeddedFileHintRecord& file : embeddedFiles) {
    if (firstEmbeddedFileNumber == 0)
      numberGroup(file.objects, firstEmbeddedFileNumber);
    else
      number(file.objects);
  }
  number(otherObjects);
  if (!outlinesFirst) numberGroup(outlineObjects, outlineTable.firstObject);
  numberGroup(destinationObjects, destinationTable.firstObject);
  numberGroup(pageLabelObjects, pageLabelTable.firstObject);
  numberGroup(formObjects, formTable.firstObject);
  for (const PageHintRecord& page : pages) {
    if (firstThumbnailNumber == 0)
      numberGroup(page.thumbnailObjects, firstThumbnailNumber);
    else
      number(page.thumbnailObjects);
  }
  numberGroup(thumbnailSharedObjects, firstThumbnailSharedNumber);
  number(infoObjects);
  ++next;  // the linearization parameter dictionary, a new object, just before the catalog
  renumbering.Set(source.Catalog(), next++);
  number(documentObjects);
  number(pages.front().objects);
  if (outlinesFirst) numberGroup(outlineObjects, outlineTable.firstObject);
  hintStreamNumber = next;
  for (EmbeddedFileHintRecord& file : embeddedFiles) file.objectNumber = renumbering.Find(file.objectNumber);
}

}  // namespace zel::pivra::processor
