#include "processor/rewriting/ReachableObjects.h"

namespace zel::pivra::processor {

using objects::ZosArray;
using objects::ZosDict;
using objects::ZosObj;
using objects::ZosRef;
using objects::ZosStream;

void CollectReferences(const ZosObj& value, const std::function<void(std::uint32_t)>& found) {
  // A work list rather than recursion; children are pushed last first so that they come out in order.
  std::vector<const ZosObj*> pending{&value};
  while (!pending.empty()) {
    const ZosObj* current = pending.back();
    pending.pop_back();
    if (const auto* stream = current->As<ZosStream>()) current = &stream->Dict();
    if (const auto* reference = current->As<ZosRef>()) {
      found(reference->Number());
    } else if (const auto* dict = current->As<ZosDict>()) {
      const auto entries = dict->Entries();
      for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) pending.push_back(entry->second.get());
    } else if (const auto* array = current->As<ZosArray>()) {
      const auto items = array->Items();
      for (auto item = items.rbegin(); item != items.rend(); ++item) pending.push_back(item->get());
    }
  }
}

ReachableObjects::ReachableObjects(objects::ZosDoc& doc) : doc_(doc), order_(doc.GetSize()) {}

void ReachableObjects::Find(std::uint32_t number) {
  // Object 0 heads the free list and never holds an object.
  if (number == 0 || order_.Find(number) != 0) return;
  found_.push_back(number);
  order_.Set(number, static_cast<std::uint32_t>(found_.size()));
}

void ReachableObjects::Start(std::uint32_t number) { Find(number); }

void ReachableObjects::StartFrom(const ZosObj& value) {
  CollectReferences(value, [&](std::uint32_t number) { Find(number); });
}

void ReachableObjects::Walk(const std::function<void(std::uint32_t, const ZosObj&)>& visit) {
  const auto find = [&](std::uint32_t number) { Find(number); };
  while (next_ < found_.size()) {
    const std::uint32_t number = found_[next_++];
    const objects::ZosObjPtr object = doc_.GetObject(number);
    CollectReferences(*object, find);
    visit(number, *object);
  }
}

void CollectReachableObjects(std::uint32_t start, objects::ZosDoc& doc, ObjectNumberSet& numbers) {
  ReachableObjects reachable(doc);
  reachable.Start(start);
  reachable.Walk([&](std::uint32_t number, const ZosObj&) { numbers.Insert(number); });
}

}  // namespace zel::pivra::processor
