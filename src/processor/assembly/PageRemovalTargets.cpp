#include "processor/assembly/PageRemovalTargets.h"

namespace zel::pivra::processor {

using objects::ZosArray;
using objects::ZosDict;
using objects::ZosName;
using objects::ZosObjPtr;
using objects::ZosRef;
using objects::ZosString;

namespace {

// ISO 32000-1, 12.3.2.2: the first element of an explicit destination is the page's reference. A page
// number there belongs in a remote destination only, so within the document it leads to no kept page.
bool ArrayLeavesKeptPages(const ZosArray& array, const KeptTargets& kept) {
  const auto* page = array.Get(0);
  const auto* reference = page ? page->As<ZosRef>() : nullptr;
  return !reference || !kept.pages.contains(reference->Number());
}

}  // namespace

bool DestinationLeavesKeptPages(objects::ZosDoc& doc, const ZosObjPtr& holder, const objects::ZosObj* destination,
                                const KeptTargets& kept) {
  if (!destination) return false;
  const ZosObjPtr value = doc.Resolve(holder, destination);
  if (const auto* array = value->As<ZosArray>()) return ArrayLeavesKeptPages(*array, kept);
  if (const auto* name = value->As<ZosName>()) return !kept.names.contains(name->Value());
  if (const auto* text = value->As<ZosString>()) return !kept.names.contains(text->Bytes());
  if (value->Is<ZosDict>()) {
    // ISO 32000-1, 12.3.2.3: a named destination may stand for a dictionary whose D is the destination.
    const ZosObjPtr inner = doc.Get(value, "D");
    if (const auto* array = inner ? inner->As<ZosArray>() : nullptr) return ArrayLeavesKeptPages(*array, kept);
  }
  return false;
}

bool ActionLeavesKeptPages(objects::ZosDoc& doc, const ZosObjPtr& holder, const objects::ZosObj* action,
                           const KeptTargets& kept) {
  if (!action) return false;
  const ZosObjPtr value = doc.Resolve(holder, action);
  if (!value->Is<ZosDict>()) return false;
  const ZosObjPtr type = doc.Get(value, "S");
  const auto* name = type ? type->As<ZosName>() : nullptr;
  if (!name || name->Value() != "GoTo") return false;
  return DestinationLeavesKeptPages(doc, value, value->As<ZosDict>()->Get("D"), kept);
}

}  // namespace zel::pivra::processor
