// A depth-first walk over the objects reachable from a value through indirect references: each object is
// reached once, and all that it refers to is reached before its next sibling, as a reader following the
// references would meet them. Linearisation gathers the objects of a part of the document this way.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "objects/ZosDoc.h"
#include "processor/rewriting/ObjectNumbers.h"

namespace zel::pivra::processor {

class DepthFirstWalk {
 public:
  // Numbers already in `visited` are not walked again; every number reached is added to it.
  DepthFirstWalk(objects::ZosDoc& doc, ObjectNumberSet& visited) : doc_(doc), visited_(visited) {}

  // Walks the value (kept alive by `holder`, which may be null when the caller keeps it) and every object
  // reachable from it that was not visited yet.
  void Walk(const objects::ZosObjPtr& holder, const objects::ZosObj& value);

  // The numbers this walk reached, in the order it reached them.
  const std::vector<std::uint32_t>& Order() const { return order_; }
  const ObjectNumberSet& Visited() const& { return visited_; }
  const ObjectNumberSet& Visited() const&& = delete;

 private:
  struct Pending {
    objects::ZosObjPtr holder;
    const objects::ZosObj* value;
  };
  void PushChildren(const objects::ZosObjPtr& holder, const objects::ZosObj& value, std::vector<Pending>& pending);

  objects::ZosDoc& doc_;
  ObjectNumberSet& visited_;
  std::vector<std::uint32_t> order_;
};

// The walk of one value: a reference is followed unless visited; dictionaries, streams' dictionaries and
// arrays are walked entry by entry.
void WalkReachable(const objects::ZosObj& value, DepthFirstWalk& walk);
// The walk of one entry of a dictionary, for walks that start at a dictionary's entries of their choice.
void WalkReachableEntry(std::string_view key, const objects::ZosObj& value, DepthFirstWalk& walk);

}  // namespace zel::pivra::processor
