// The objects that more than one page (or the form, a thumbnail, an embedded file) uses go to the shared
// objects section; what remains after the pages is placed in the order of the main section, and every
// object gets its new number.
#include <algorithm>

#include "linearizer/Linearizer.h"

namespace zel::pivra::processor {

using objects::ZosDict;
using objects::ZosObjPtr;

void Linearizer::AssignSharedObjects(DocumentNumberSet& placed) {
  DocumentNumberSet counted(source.TableSize());
  DocumentNumberSet shared(source.TableSize());
  // The document-level objects lie ahead of the first page and have no shared entry (ISO 32000-1, Annex F
  // counts the shared entries from the first page's page object); every reader has them before any page.
  DocumentNumberSet documentLevel(source.TableSize());
  for (const std::uint32_t number : documentObjects) documentLevel.Insert(number);
  // The lists that use objects: the pages after the first, the form, the thumbnails, the embedded files.
  const auto count = [&](std::span<const std::uint32_t> list) {
    for (const std::uint32_t number : list) {
      if (!counted.Insert(number)) shared.Insert(number);
    }
  };
  for (std::size_t page = 1; page < pages.size(); ++page) count(pageObjects.Numbers(page));
  count(formObjects);
  for (std::size_t page = 0; page < pages.size(); ++page) count(pageThumbnails.Numbers(page));
  for (const EmbeddedFileHintRecord& file : embeddedFiles) count(file.objects);

  // An object placed before (in the first page, say) or used twice moves out of the list, in the same order;
  // the list records the use, and an object not placed yet goes to the shared section at its first use.
  const auto stays = [&](std::uint32_t number, ObjectList& sharedPlaces) {
    if (!placed.Contains(number) && !shared.Contains(number)) {
      placed.Insert(number);
      return true;
    }
    if (placed.Insert(number)) sharedPlaces.push_back(number);
    return false;
  };
  const auto filter = [&](ObjectList& list, ObjectList& sharedRefs) {
    ObjectList kept;
    for (const std::uint32_t number : list) {
      if (stays(number, sharedObjects)) {
        kept.push_back(number);
      } else if (!documentLevel.Contains(number)) {
        sharedRefs.push_back(number);
      }
    }
    list = std::move(kept);
  };
  pageObjects.Filter([&](std::size_t page, std::uint32_t number, std::uint8_t position) {
    if (page == 0 || stays(number, sharedObjects)) return true;
    while (pageSharedRefs.Count() <= page) pageSharedRefs.StartGroup();
    if (!documentLevel.Contains(number)) pageSharedRefs.Add(number, position);
    return false;
  });
  while (pageSharedRefs.Count() < pages.size()) pageSharedRefs.StartGroup();
  filter(formObjects, formSharedRefs);
  pageThumbnails.Filter(
      [&](std::size_t, std::uint32_t number, std::uint8_t) { return stays(number, thumbnailSharedObjects); });
  for (EmbeddedFileHintRecord& file : embeddedFiles) filter(file.objects, file.sharedRefs);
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
      // What it reaches follows it by number, not in the order the walk met it.
      std::sort(infoObjects.begin() + 1, infoObjects.end());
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
  const auto number = [&](std::span<const std::uint32_t> list) {
    for (const std::uint32_t object : list) renumbering.Set(object, next++);
  };
  const auto numberGroup = [&](std::span<const std::uint32_t> list, std::uint32_t& first) {
    if (!list.empty()) first = next;
    number(list);
  };
  for (std::size_t page = 1; page < pages.size(); ++page) number(pageObjects.Numbers(page));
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
  for (std::size_t page = 0; page < pages.size(); ++page) {
    if (firstThumbnailNumber == 0)
      numberGroup(pageThumbnails.Numbers(page), firstThumbnailNumber);
    else
      number(pageThumbnails.Numbers(page));
  }
  numberGroup(thumbnailSharedObjects, firstThumbnailSharedNumber);
  number(infoObjects);
  ++next;  // the linearization parameter dictionary, a new object, just before the catalog
  renumbering.Set(source.Catalog(), next++);
  number(documentObjects);
  number(pageObjects.Numbers(0));
  if (outlinesFirst) numberGroup(outlineObjects, outlineTable.firstObject);
  hintStreamNumber = next;
  for (EmbeddedFileHintRecord& file : embeddedFiles) file.objectNumber = renumbering.Find(file.objectNumber);
}

}  // namespace zel::pivra::processor
