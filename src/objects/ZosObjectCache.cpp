/*
 * Holds entries in two least-recently-used lists linked by slot index through one vector: one for
 * costs within the capacity, one for costs above it. Find and Keep both move an entry to the
 * newest end, and Keep evicts from the oldest end of the list that the new entry joins, so a large
 * object never pushes out ordinary ones. An entry's cost selects its list, so it must not change
 * while the entry is linked.
 */
#include "objects/ZosObjectCache.h"

#include <algorithm>
#include <limits>

namespace zel::pivra::objects {

const ZosObjPtr* ZosObjectCache::Find(std::uint32_t number) {
  if (number >= slotOf_.size() || slotOf_[number] == 0) return nullptr;
  const std::uint32_t slot = slotOf_[number] - 1;
  if (slot != OrderOf(slots_[slot].cost).newest) {
    Unlink(slot);
    LinkNewest(slot);
  }
  return &slots_[slot].object;
}

void ZosObjectCache::Keep(std::uint32_t number, const ZosObjPtr& object, std::size_t textBytes) {
  // Saturates the cost, which a slot stores in 32 bits.
  const auto cost = static_cast<std::uint32_t>(
      std::min<std::size_t>(textBytes + kEntryBytes, std::numeric_limits<std::uint32_t>::max()));
  // A number has at most one slot; the replacement may belong to the other list.
  if (number < slotOf_.size() && slotOf_[number] != 0) Drop(slotOf_[number] - 1);
  Order& order = OrderOf(cost);
  // The eviction loop stops at an empty list, so an entry costing more than the room is still
  // kept, alone.
  const std::size_t room = &order == &large_ ? largeCapacity_ : capacity_;
  while (order.oldest != kNone && order.bytes + cost > room) Drop(order.oldest);
  std::uint32_t slot = 0;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[slot].object = object;
  slots_[slot].number = number;
  slots_[slot].cost = cost;
  LinkNewest(slot);
  // Grows by half at least: with 8 entries, number 8 gives max(9, 12) = 12.
  if (number >= slotOf_.size())
    slotOf_.resize(std::max<std::size_t>(number + 1, slotOf_.size() + slotOf_.size() / 2), 0);
  slotOf_[number] = slot + 1;
  order.bytes += cost;
}

void ZosObjectCache::Clear() {
  slotOf_.clear();
  slots_.clear();
  free_.clear();
  ordinary_ = {};
  large_ = {};
}

void ZosObjectCache::Unlink(std::uint32_t slot) {
  Slot& entry = slots_[slot];
  Order& order = OrderOf(entry.cost);
  (entry.older == kNone ? order.oldest : slots_[entry.older].newer) = entry.newer;
  (entry.newer == kNone ? order.newest : slots_[entry.newer].older) = entry.older;
  entry.older = entry.newer = kNone;
}

void ZosObjectCache::LinkNewest(std::uint32_t slot) {
  Slot& entry = slots_[slot];
  Order& order = OrderOf(entry.cost);
  entry.older = order.newest;
  entry.newer = kNone;
  (order.newest == kNone ? order.oldest : slots_[order.newest].newer) = slot;
  order.newest = slot;
}

void ZosObjectCache::Drop(std::uint32_t slot) {
  Unlink(slot);
  Slot& entry = slots_[slot];
  slotOf_[entry.number] = 0;
  OrderOf(entry.cost).bytes -= entry.cost;
  // Releases the object now, as the slot may wait long for reuse.
  entry.object.reset();
  free_.push_back(slot);
}

}  // namespace zel::pivra::objects
