#include "processor/rewriting/DepthFirstWalk.h"

namespace zel::pivra::processor {

using objects::ZosArray;
using objects::ZosDict;
using objects::ZosObj;
using objects::ZosObjPtr;
using objects::ZosRef;
using objects::ZosStream;

void DepthFirstWalk::PushChildren(const ZosObjPtr& holder, const ZosObj& value, std::vector<Pending>& pending) {
  const ZosObj* container = &value;
  if (const auto* stream = value.As<ZosStream>()) container = &stream->Dict();
  // Last child first, so that the first comes out of the work list first.
  if (const auto* dict = container->As<ZosDict>()) {
    const auto entries = dict->Entries();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
      pending.push_back({holder, entry->second.get()});
    }
  } else if (const auto* array = container->As<ZosArray>()) {
    const auto items = array->Items();
    for (auto item = items.rbegin(); item != items.rend(); ++item) pending.push_back({holder, item->get()});
  }
}

void DepthFirstWalk::Walk(const ZosObjPtr& holder, const ZosObj& value) {
  std::vector<Pending> pending{{holder, &value}};
  while (!pending.empty()) {
    const Pending current = std::move(pending.back());
    pending.pop_back();
    const auto* reference = current.value->As<ZosRef>();
    if (!reference) {
      PushChildren(current.holder, *current.value, pending);
      continue;
    }
    const std::uint32_t number = reference->Number();
    // The visited set is consulted when a reference is reached, not when it is queued: that is the order
    // in which a recursive walk would meet it.
    if (number == 0 || !visited_.Insert(number)) continue;
    order_.push_back(number);
    ZosObjPtr object = doc_.GetObject(number);
    const ZosObj* fetched = object.get();
    pending.push_back({std::move(object), fetched});
  }
}

void WalkReachable(const ZosObj& value, DepthFirstWalk& walk) { walk.Walk(nullptr, value); }

void WalkReachableEntry(std::string_view, const ZosObj& value, DepthFirstWalk& walk) { walk.Walk(nullptr, value); }

}  // namespace zel::pivra::processor
