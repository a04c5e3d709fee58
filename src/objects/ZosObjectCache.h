// Parsed objects of a document kept for reuse, up to a number of bytes of the syntax they came from; the one
// used longest ago goes first, so that a node that every page asks for stays while pages pass. An object
// whose syntax alone passes that budget (a page-tree node over hundreds of thousands of kids, which every
// page's inherited attributes read) raises the budget by its own cost instead of being refused: parsing it
// again for each use would make a job cost its size once per use.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "objects/ZosObj.h"

namespace zel::pivra::objects {

class ZosObjectCache {
 public:
  // `largeBytes` bounds what the objects over `capacityBytes` may add to it together; the one kept last stays
  // whatever its size, for it is the one in use.
  ZosObjectCache(std::size_t capacityBytes, std::size_t largeBytes)
      : capacity_(capacityBytes), largeCapacity_(largeBytes) {}

  // The object kept under the number, now the one used last; null when none is.
  const ZosObjPtr* Find(std::uint32_t number);
  // Keeps the object, letting go of those of its kind (within the capacity or over it) used longest ago as
  // far as its cost needs.
  void Keep(std::uint32_t number, const ZosObjPtr& object, std::size_t textBytes);
  void Clear();
  // Lets go of the object kept under the number, if any.
  void Forget(std::uint32_t number) {
    if (number < slotOf_.size() && slotOf_[number] != 0) Drop(slotOf_[number] - 1);
  }
  // Makes room in the table for the numbers below `count`, the document's size, so that it need not grow.
  void SizeFor(std::uint32_t count) {
    if (count > slotOf_.size()) slotOf_.resize(count, 0);
    // As many slots as can be kept, so that they are never copied as they grow.
    slots_.reserve(std::min<std::size_t>(count, capacity_ / kEntryBytes + 1));
  }
  // Calls visit(number, object) for each object kept.
  template <class Visit>
  void ForEach(const Visit& visit) const {
    for (const Order* order : {&ordinary_, &large_}) {
      for (std::uint32_t slot = order->oldest; slot != kNone; slot = slots_[slot].newer) {
        visit(slots_[slot].number, slots_[slot].object);
      }
    }
  }

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;
  // An entry's own share: its slot, the shared pointer's count and the node of the object.
  static constexpr std::size_t kEntryBytes = 96;
  struct Slot {
    ZosObjPtr object;
    std::uint32_t number = 0;
    std::uint32_t cost = 0;
    std::uint32_t older = kNone;  // the order of use, as a list through the slots of one kind
    std::uint32_t newer = kNone;
  };
  // The slots of one kind from the one used longest ago to the one used last, and what they cost.
  struct Order {
    std::uint32_t oldest = kNone;
    std::uint32_t newest = kNone;
    std::size_t bytes = 0;
  };
  Order& OrderOf(std::uint32_t cost) { return cost > capacity_ ? large_ : ordinary_; }
  void Unlink(std::uint32_t slot);
  void LinkNewest(std::uint32_t slot);
  void Drop(std::uint32_t slot);

  std::size_t capacity_;
  std::size_t largeCapacity_;
  Order ordinary_;
  Order large_;
  // By object number, one more than the slot that holds it; 0 for none. Four bytes an object of the file, and
  // no hashing on the path that every fetch takes.
  std::vector<std::uint32_t> slotOf_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace zel::pivra::objects
