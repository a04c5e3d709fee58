/*
 * A growing queue of object numbers drives a breadth-first walk: found_ holds the queue, next_
 * marks how far it has been fetched, and order_ keeps a number from being queued twice. Start and
 * StartFrom seed the queue, and Walk then fetches each object and queues what it refers to before
 * handing it on.
 */
#include "processor/rewriting/ReachableObjects.h"

namespace zel::pivra::processor {

using objects::ZosArray;
using objects::ZosDict;
using objects::ZosObj;
using objects::ZosRef;
using objects::ZosStream;

ReachableObjects::ReachableObjects(objects::ZosDoc& doc) : doc_(doc), order_(doc.GetSize()) {}

void ReachableObjects::Find(std::uint32_t number) {
  // Object 0 heads the free list and never holds an object.
  if (number == 0 || order_.Find(number) != 0) return;
  found_.push_back(number);
  // Taken after the push, the size is a position from 1: the first number found gets 1, and 0
  // stays free for "not found".
  order_.Set(number, static_cast<std::uint32_t>(found_.size()));
}

void ReachableObjects::Start(std::uint32_t number) { Find(number); }

void ReachableObjects::StartFrom(const ZosObj& value) { FindReferences(value); }

void ReachableObjects::FindReferences(const ZosObj& value) {
  // A work list rather than recursion; children are pushed last first so that they come out in order.
  pending_.assign(1, &value);
  while (!pending_.empty()) {
    const ZosObj* current = pending_.back();
    pending_.pop_back();
    if (const auto* stream = current->As<ZosStream>()) current = &stream->Dict();
    if (const auto* reference = current->As<ZosRef>()) {
      Find(reference->Number());
    } else if (const auto* dict = current->As<ZosDict>()) {
      const auto entries = dict->Entries();
      for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) pending_.push_back(entry->second.get());
    } else if (const auto* array = current->As<ZosArray>()) {
      const auto items = array->Items();
      for (auto item = items.rbegin(); item != items.rend(); ++item) pending_.push_back(item->get());
    }
  }
}

void ReachableObjects::Walk(const std::function<void(std::uint32_t, const ZosObj&)>& visit) {
  // The size is read again each round because FindReferences appends to the queue; cycles end
  // since Find refuses a known number.
  while (next_ < found_.size()) {
    const std::uint32_t number = found_[next_++];
    const objects::ZosObjPtr object = doc_.GetObject(number);
    FindReferences(*object);
    visit(number, *object);
  }
}

}  // namespace zel::pivra::processor
