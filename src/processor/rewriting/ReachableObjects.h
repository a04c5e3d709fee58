// The objects of a document that can be reached from a few starting objects through indirect references
// (ISO 32000-1, 7.3.10). Only the objects' syntax is looked into, never the contents of stream data.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "objects/ZosDoc.h"
#include "processor/rewriting/ObjectNumbers.h"

namespace zel::pivra::processor {

// A breadth-first walk: each reachable object is fetched once and handed on, together with the order in
// which the numbers were found. A number that the file lacks is reached too, as a null object.
class ReachableObjects {
 public:
  explicit ReachableObjects(objects::ZosDoc& doc);

  // A starting object.
  void Start(std::uint32_t number);
  // The references of a value that is no object of the file (a direct entry of the trailer) start too.
  void StartFrom(const objects::ZosObj& value);

  // Fetches the objects one by one in the order found. `visit` sees each object once, after the numbers
  // of its own references were found, so that they are known to the visit.
  void Walk(const std::function<void(std::uint32_t number, const objects::ZosObj& object)>& visit);

 private:
  void Find(std::uint32_t number);
  // Finds every reference inside the value, at any depth of its direct dictionaries and arrays (a stream's
  // through its dictionary), in the order they are written.
  void FindReferences(const objects::ZosObj& value);

  objects::ZosDoc& doc_;
  std::vector<std::uint32_t> found_;             // the queue: every number found, in order
  std::size_t next_ = 0;                         // the first of them not walked yet
  RenumberMap order_;                            // where each number stands in found_, from 1; 0 for one not found
  std::vector<const objects::ZosObj*> pending_;  // FindReferences' work list, kept for its capacity
};

}  // namespace zel::pivra::processor
