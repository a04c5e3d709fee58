/*
 * Looks each reference up by object number alone and puts the mapped number in its place, either
 * as a new object or written straight to the sink.
 */
#include "processor/rewriting/ZosReferenceLinearizer.h"

#include "objects/ZosSink.h"

namespace zel::pivra::processor {

std::unique_ptr<objects::ZosObj> ZosReferenceLinearizer::Modify(const objects::ZosObj& object) {
  const auto* reference = object.As<objects::ZosRef>();
  if (!reference) return nullptr;
  const std::uint32_t number = map_.Find(reference->Number());
  // 0 means the map lacks the number; no rewritten object can have it, since object 0 heads the
  // free list.
  if (number == 0) return nullptr;
  return std::make_unique<objects::ZosRef>(number, std::uint16_t{0});
}

bool ZosReferenceLinearizer::WriteInstead(objects::ZosSink& sink, const objects::ZosObj& object) {
  const auto* reference = object.As<objects::ZosRef>();
  if (!reference) return false;
  const std::uint32_t number = map_.Find(reference->Number());
  if (number == 0) return false;
  objects::WriteReference(sink, {number, 0});
  return true;
}

}  // namespace zel::pivra::processor
