#include "processor/assembly/PageRemovalLinks.h"

#include <unordered_set>

#include "objects/Limits.h"

namespace zel::pivra::processor {

using objects::ZosArray;
using objects::ZosDict;
using objects::ZosDoc;
using objects::ZosName;
using objects::ZosObjPtr;
using objects::ZosRef;

namespace {

bool HoldsDirectItem(const ZosDict& item, std::string_view key) {
  const auto* value = item.Get(key);
  return value && value->Is<ZosDict>();
}

}  // namespace

void PruneOutlineItems(IncrementalUpdate& update, const ZosObjPtr& outlines, const Place& place,
                       const KeptTargets& kept) {
  ZosDoc& doc = update.Doc();
  struct Pending {
    ZosObjPtr item;
    Place place;
  };
  std::vector<Pending> pending;
  std::unordered_set<std::uint32_t> seen;
  std::size_t visited = 0;
  const auto follow = [&](const Pending& from, std::string_view key) {
    ZosObjPtr next = doc.Get(from.item, key);
    if (!next || !next->Is<ZosDict>()) return;
    Place nextPlace = PlaceOfEntry(from.place, *from.item->As<ZosDict>(), key);
    // Items of their own are visited once, so that chains which loop end.
    if (nextPlace.keys.empty() && !seen.insert(nextPlace.number).second) return;
    pending.push_back({std::move(next), std::move(nextPlace)});
  };
  follow({outlines, place}, "First");
  while (!pending.empty()) {
    const Pending current = std::move(pending.back());
    pending.pop_back();
    if (++visited > objects::limits::kMaxTreeNodes) throw objects::ZosLimitExceeded("Outline too large");
    const auto& item = *current.item->As<ZosDict>();
    const bool destination = DestinationLeavesKeptPages(doc, current.item, item.Get("Dest"), kept);
    const bool action = ActionLeavesKeptPages(doc, current.item, item.Get("A"), kept);
    if (destination || action) {
      ZosDict& revision = ReviseAt(update, current.place);
      if (destination) revision.Remove("Dest");
      if (action) revision.Remove("A");
    }
    // Depth first: the children before the next sibling.
    follow(current, "Next");
    follow(current, "First");
    // An item of its own is finished with once judged, unless an item held directly in it is still to
    // come: its revision is written now, so that a long outline is not held whole until the commit. The
    // catalog, which may hold the outline, is revised by others and written at the commit.
    if (current.place.keys.empty() && current.place.number != update.RootNumber() && !HoldsDirectItem(item, "Next") &&
        !HoldsDirectItem(item, "First")) {
      update.WriteRevision(current.place.number);
    }
  }
}

namespace {

bool IsLink(ZosDoc& doc, const ZosObjPtr& annotation) {
  const ZosObjPtr subtype = doc.Get(annotation, "Subtype");
  const auto* name = subtype ? subtype->As<ZosName>() : nullptr;
  return name && name->Value() == "Link";
}

}  // namespace

void PruneAnnotations(IncrementalUpdate& update, const PageEntry& page, const KeptTargets& kept) {
  // A page written directly into its parent's Kids has no number to revise under.
  if (page.number == 0) return;
  ZosDoc& doc = update.Doc();
  const auto& pageDict = *page.dict->As<ZosDict>();
  const ZosObjPtr annots = doc.Get(page.dict, "Annots");
  const auto* array = annots ? annots->As<ZosArray>() : nullptr;
  if (!array) return;
  std::vector<std::size_t> links;    // links to a removed page, taken off the page
  std::vector<std::size_t> actions;  // other annotations that lose their action
  for (std::size_t i = 0; i < array->GetCount(); ++i) {
    const ZosObjPtr annotation = doc.Resolve(annots, array->Get(i));
    const auto* dict = annotation->As<ZosDict>();
    if (!dict) continue;
    const bool action = ActionLeavesKeptPages(doc, annotation, dict->Get("A"), kept);
    if (IsLink(doc, annotation)) {
      if (action || DestinationLeavesKeptPages(doc, annotation, dict->Get("Dest"), kept)) links.push_back(i);
    } else if (action) {
      actions.push_back(i);
    }
  }
  if (links.empty() && actions.empty()) return;
  ZosArray* revised = ReviseArrayAt(update, {page.number, {}}, pageDict, "Annots");
  // An array that another remaining page shares has been pruned already.
  if (!revised || revised->GetCount() != array->GetCount()) return;
  for (const std::size_t i : actions) {
    const auto& element = revised->Items()[i];
    if (const auto* reference = element->As<ZosRef>()) {
      update.Revise(reference->Number()).Remove("A");
    } else if (auto* direct = element->As<ZosDict>()) {
      direct->Remove("A");
    }
  }
  for (auto i = links.rbegin(); i != links.rend(); ++i) revised->Remove(*i);
}

}  // namespace zel::pivra::processor
