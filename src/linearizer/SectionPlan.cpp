// Which section of the linearised file each object goes to, in which order: the document-level objects after
// the catalog, the first page, the outlines when the document opens with them, the other pages, then all
// that the pages share and the rest (ISO 32000-1, Annex F).
#include <algorithm>
#include <cstddef>

#include "linearizer/Linearizer.h"

namespace zel::pivra::processor {

using objects::ZosDict;
using objects::ZosName;
using objects::ZosObj;
using objects::ZosObjPtr;
using objects::ZosRef;

Linearizer::Linearizer(SourceDocument& document)
    : source(document),
      pages(document.Pages().size()),
      renumbering(document.TableSize()),
      positions_(document.TableSize()),
      pageSeen_(document.TableSize()),
      scratch_(document.TableSize()) {
  for (ObjectGroups* groups : {&pageObjects, &pageSharedRefs, &pageThumbnails}) groups->ReserveGroups(pages.size());
}

void Linearizer::Plan() {
  const ZosObjPtr catalog = source.Fetch(source.Catalog());
  const ZosObjPtr mode = source.Doc().Get(catalog, "PageMode");
  outlinesFirst = mode && mode->Is<ZosName>() && mode->As<ZosName>()->Value() == "UseOutlines";

  DocumentNumberSet placed(source.TableSize());
  placed.Insert(source.Catalog());
  ObjectNumberSet catalogKeys(source.TableSize());
  CollectDocumentObjects(placed, catalogKeys);
  CollectPageObjects(0);
  // The first page's list is the only one yet.
  RemovePlacedObjects(pageObjects, placed, Placing::kPlace);
  if (outlinesFirst) {
    CollectOutlineObjects(outlineObjects);
    RemovePlacedObjects(outlineObjects, placed, Placing::kPlace);
  }
  for (std::size_t page = 1; page < pages.size(); ++page) CollectPageObjects(page);
  // What served the collection of one page at a time is not needed any more.
  scan_ = {};
  positions_ = FiguresByNumber(0);
  {
    DocumentNumberSet seen(source.TableSize());
    CollectFromKey(catalog, "AcroForm", formObjects, seen);
  }
  RemovePlacedObjects(formObjects, placed, Placing::kLeave);
  CollectEmbeddedFiles();
  AssignSharedObjects(placed);
  CollectLateObjects(placed, catalogKeys);
  Renumber();
}

void Linearizer::CollectDocumentObjects(DocumentNumberSet& placed, ObjectNumberSet& catalogKeys) {
  const ZosObjPtr catalog = source.Fetch(source.Catalog());
  const auto& dict = *catalog->As<ZosDict>();
  // A page named here (which the standard does not allow) stays with its page.
  const auto take = [&](std::uint32_t number) {
    if (number == 0 || source.IsInPageTree(number)) return false;
    const ZosObjPtr object = source.Fetch(number);
    if (source.IsAbsent(number, *object) || source.IsPageTreeNode(number, *object)) return false;
    documentObjects.push_back(number);
    return true;
  };
  // What the catalog names under these keys, and the threads, are walked once more at the end (the rest of
  // what they reach goes with the other objects).
  for (const std::string_view key : {"PageMode", "OpenAction", "AcroForm", "Names"}) {
    const std::uint32_t number = GetReferencedObjectNumber(dict, key);
    if (take(number)) catalogKeys.Insert(number);
  }
  // The threads (ISO 32000-1, 12.4.3): the array when it is an object of its own, then each thread; the beads
  // they lead to come later.
  if (const ZosObj* threads = dict.Get("Threads")) {
    ZosObjPtr array(catalog, threads);
    if (const auto* reference = threads->As<ZosRef>()) {
      take(reference->Number());
      array = source.Fetch(reference->Number());
    }
    for (const std::uint32_t thread : CollectArrayReferences(array.get(), Repeats::kDropped)) {
      if (take(thread)) catalogKeys.Insert(thread);
    }
  }
  if (source.Encrypt() != 0) {
    const ZosObjPtr encrypt = source.Fetch(source.Encrypt());
    if (take(source.Encrypt())) {
      DocumentNumberSet seen(source.TableSize());
      seen.Insert(source.Encrypt());
      const auto reached = static_cast<std::ptrdiff_t>(documentObjects.size());
      CollectReferenced(encrypt, *encrypt, documentObjects, seen, PageTreeNodes::kPassOver);
      // What it reaches follows it by number, not in the order the walk met it.
      std::sort(documentObjects.begin() + reached, documentObjects.end());
    }
  }
  RemovePlacedObjects(documentObjects, placed, Placing::kPlace);
}

bool Linearizer::StaysUnplaced(std::uint32_t number, NumberSet& placed, Placing placing) {
  if (placed.Contains(number) || !scratch_.Insert(number)) return false;
  if (placing == Placing::kPlace) placed.Insert(number);
  return true;
}

void Linearizer::RemovePlacedObjects(ObjectList& list, NumberSet& placed, Placing placing) {
  scratch_.Clear();
  ObjectList kept;
  kept.reserve(list.size());
  for (const std::uint32_t number : list) {
    if (StaysUnplaced(number, placed, placing)) kept.push_back(number);
  }
  list = std::move(kept);
}

void Linearizer::RemovePlacedObjects(ObjectGroups& groups, NumberSet& placed, Placing placing) {
  scratch_.Clear();
  groups.Filter(
      [&](std::size_t, std::uint32_t number, std::uint8_t) { return StaysUnplaced(number, placed, placing); });
}

}  // namespace zel::pivra::processor
