// The objects that a document's table lists, for the operations that copy every one of them rather than
// what the trailer reaches: encrypting, decrypting, and merging a document after the first.
#pragma once

#include <cstdint>
#include <memory>

#include "objects/ZosDoc.h"

namespace zel::pivra::processor {

class ObjectNumberSet;

class ListedObjects {
 public:
  explicit ListedObjects(objects::ZosDoc& doc);
  ~ListedObjects();
  ListedObjects(const ListedObjects&) = delete;
  ListedObjects& operator=(const ListedObjects&) = delete;

  // The object listed under the number, read for a pass that takes each object once; no object for a free or
  // unlisted number. An object that cannot be read is a null object where nothing reaches it from the trailer,
  // so that no reader of the copy can miss it; where something does, it fails the copy with its own exception.
  objects::ZosObjPtr Read(std::uint32_t number);

 private:
  // Whether a chain of references from the trailer leads to the number. The walk is made only once an object
  // cannot be read, so that a sound file costs nothing more; it raises the failure of any object it reaches
  // that cannot be read, since the copy would meet that object too.
  bool Reached(std::uint32_t number);

  objects::ZosDoc& doc_;
  std::unique_ptr<ObjectNumberSet> reached_;  // made by the first look
};

}  // namespace zel::pivra::processor
