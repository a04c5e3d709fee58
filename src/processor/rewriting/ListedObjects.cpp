#include "processor/rewriting/ListedObjects.h"

#include "processor/rewriting/ObjectNumbers.h"
#include "processor/rewriting/ReachableObjects.h"

namespace zel::pivra::processor {

using objects::ZosXrefEntry;

ListedObjects::ListedObjects(objects::ZosDoc& doc) : doc_(doc) {}

ListedObjects::~ListedObjects() = default;

objects::ZosObjPtr ListedObjects::Read(std::uint32_t number) {
  const ZosXrefEntry* entry = doc_.Xref().Find(number);
  if (!entry || (entry->kind != ZosXrefEntry::Kind::kInFile && entry->kind != ZosXrefEntry::Kind::kInObjectStream)) {
    return nullptr;
  }
  try {
    return doc_.ReadObject(number);
  } catch (const objects::ZosException&) {
    // ISO 32000-1, 7.3.10: what a reference cannot name reads as null. Where nothing refers to the object,
    // nothing is lost when it is taken as null.
    if (Reached(number)) throw;
    static const objects::ZosObjPtr null = std::make_shared<const objects::ZosNull>();
    return null;
  }
}

bool ListedObjects::Reached(std::uint32_t number) {
  if (!reached_) {
    ReachableObjects walk(doc_);
    walk.StartFrom(doc_.Trailer());
    auto found = std::make_unique<ObjectNumberSet>(doc_.GetSize());
    walk.Walk([&](std::uint32_t reached, const objects::ZosObj&) { found->Insert(reached); });
    reached_ = std::move(found);
  }
  return reached_->Contains(number);
}

}  // namespace zel::pivra::processor
