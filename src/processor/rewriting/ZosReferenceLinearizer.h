// Renumbers references through a map while objects are written: what a rewrite that gives its objects
// new numbers passes to the writer.
#pragma once

#include <memory>

#include "objects/ZosModifier.h"
#include "objects/ZosObj.h"
#include "objects/ZosSink.h"
#include "processor/rewriting/ObjectNumbers.h"

namespace zel::pivra::processor {

class ZosReferenceLinearizer final : public objects::ZosModifier {
 public:
  explicit ZosReferenceLinearizer(const RenumberMap& map)
      : ZosModifier(Kinds{objects::ZosTokenType::kReference}), map_(map) {}

  // A reference whose number the map holds becomes one to the new number, generation 0; anything else,
  // a reference the map lacks included, is written as it is.
  std::unique_ptr<objects::ZosObj> Modify(const objects::ZosObj& object) override;
  bool WriteInstead(objects::ZosSink& sink, const objects::ZosObj& object) override;

 private:
  const RenumberMap& map_;
};

}  // namespace zel::pivra::processor
