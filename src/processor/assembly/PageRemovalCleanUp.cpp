#include "processor/assembly/PageRemovalCleanUp.h"

#include "processor/assembly/PageRemovalLinks.h"
#include "processor/assembly/PageRemovalNames.h"
#include "processor/assembly/PageRemovalPlaces.h"
#include "processor/assembly/PageRemovalTargets.h"

namespace zel::pivra::processor {

using objects::ZosDict;
using objects::ZosDoc;
using objects::ZosObjPtr;

namespace {

bool IsDict(const ZosObjPtr& value) { return value && value->Is<ZosDict>(); }

// ISO 32000-1, 14.10.4: the web-capture content database of the Names dictionary, which maps addresses
// and identifiers to pages, some of them removed.
void DropWebCapture(IncrementalUpdate& update, const ZosObjPtr& names, const Place& place) {
  std::vector<std::string_view> leaving;
  for (const std::string_view key : {"URLS", "IDS"}) {
    if (IsDict(update.Doc().Get(names, key))) leaving.push_back(key);
  }
  if (leaving.empty()) return;
  ZosDict& revision = ReviseAt(update, place);
  for (const std::string_view key : leaving) revision.Remove(key);
}

bool OpenActionLeaves(ZosDoc& doc, const ZosObjPtr& catalog, const KeptTargets& kept) {
  const auto* value = catalog->As<ZosDict>()->Get("OpenAction");
  if (!value) return false;
  // ISO 32000-1, 7.7.2: an array is a destination, a dictionary an action.
  const ZosObjPtr resolved = doc.Resolve(catalog, value);
  return IsDict(resolved) ? ActionLeavesKeptPages(doc, catalog, value, kept)
                          : DestinationLeavesKeptPages(doc, catalog, value, kept);
}

}  // namespace

void CleanUpCatalog(IncrementalUpdate& update, const std::vector<bool>& kept) {
  ZosDoc& doc = update.Doc();
  const ZosObjPtr catalog = doc.GetRoot();
  const auto& catalogDict = *catalog->As<ZosDict>();
  const Place catalogPlace{update.RootNumber(), {}};
  KeptTargets targets;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (kept[i] && update.PageNumber(i) != 0) targets.pages.insert(update.PageNumber(i));
  }

  // The named destinations first: links and bookmarks that use a name are judged by what remains.
  if (const ZosObjPtr dests = doc.Get(catalog, "Dests"); IsDict(dests)) {
    PruneDestsDictionary(update, dests, PlaceOfEntry(catalogPlace, catalogDict, "Dests"), targets);
  }
  const ZosObjPtr names = doc.Get(catalog, "Names");
  const Place namesPlace = PlaceOfEntry(catalogPlace, catalogDict, "Names");
  if (IsDict(names)) {
    if (const ZosObjPtr tree = doc.Get(names, "Dests"); IsDict(tree)) {
      PruneDestinationTree(update, tree, PlaceOfEntry(namesPlace, *names->As<ZosDict>(), "Dests"), targets);
    }
  }
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (kept[i]) PruneAnnotations(update, update.Page(i), targets);
  }
  if (IsDict(names)) DropWebCapture(update, names, namesPlace);

  const bool threads = catalogDict.Has("Threads");
  const bool structure = catalogDict.Has("StructTreeRoot");
  const bool openAction = OpenActionLeaves(doc, catalog, targets);
  if (threads) {
    // ISO 32000-1, 12.4.3: the beads of the remaining pages belong to the threads that go.
    for (std::size_t i = 0; i < kept.size(); ++i) {
      if (kept[i] && update.PageNumber(i) != 0 && update.Page(i).dict->As<ZosDict>()->Has("B")) {
        update.Revise(update.PageNumber(i)).Remove("B");
      }
    }
  }
  if (threads || structure || openAction) {
    ZosDict& revision = update.ReviseCatalog();
    if (threads) revision.Remove("Threads");
    if (structure) revision.Remove("StructTreeRoot");
    if (openAction) revision.Remove("OpenAction");
  }
  // The outline comes last: it writes each item's revision as soon as the item is judged, so nothing may
  // revise an item after it.
  if (const ZosObjPtr outlines = doc.Get(catalog, "Outlines"); IsDict(outlines)) {
    PruneOutlineItems(update, outlines, PlaceOfEntry(catalogPlace, catalogDict, "Outlines"), targets);
  }
}

}  // namespace zel::pivra::processor
