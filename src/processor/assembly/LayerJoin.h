// The optional content of merged documents joined into one (ISO 32000-1, 8.11.4): every document's groups,
// and a default configuration under which each group starts as it did in its own document.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "objects/ZosDoc.h"
#include "processor/assembly/MergeRenumbering.h"
#include "processor/assembly/MergeText.h"

namespace zel::pivra::processor {

class LayerJoin {
 public:
  // Adds the catalog's OCProperties, when it has a dictionary there.
  void Add(objects::ZosDoc& doc, const objects::ZosObjPtr& catalog, MergeRenumbering& renumbering);
  bool Empty() const { return groups_.empty(); }
  // The joined OCProperties dictionary.
  std::string Text() const;

 private:
  std::optional<TextDict> configuration_;  // the first document's default, without what is joined
  std::vector<std::string> groups_;
  std::vector<std::string> on_;
  std::vector<std::string> off_;
  std::vector<std::string> order_;
  std::vector<std::string> radioButtons_;
  std::vector<std::string> locked_;
  std::vector<std::string> automatic_;  // AS: usage that sets groups' states by itself
};

}  // namespace zel::pivra::processor
