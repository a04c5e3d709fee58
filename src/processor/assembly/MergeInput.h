// An input of a merge, opened and checked: not encrypted, with a catalog and a page tree that holds pages.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "objects/ZosDoc.h"

namespace zel::pivra::processor {

// How much of an input is checked as it is opened: all, or all but the pages that its tree holds, which
// takes a walk of every page and can wait for the turn at which the input is opened again.
enum class InputCheck { kWhole, kWithoutPages };

struct MergeInput {
  // Opens the file with the empty password. Raises -18 for an encrypted file, -4 when the catalog is no
  // dictionary or its Pages is no indirect dictionary with a Count above 0, or the tree holds no page.
  explicit MergeInput(const std::string& path, InputCheck check = InputCheck::kWhole);

  std::unique_ptr<objects::ZosDoc> doc;
  objects::ZosObjPtr catalog;
  std::uint32_t pagesNumber = 0;  // the page tree's root
  std::int64_t pageCount = 0;     // the pages the tree holds; 0 with InputCheck::kWithoutPages
  // The nodes of the tree whose Count is not the number of pages they hold, with that number; none with
  // InputCheck::kWithoutPages.
  std::vector<std::pair<std::uint32_t, std::int64_t>> miscounted;
};

}  // namespace zel::pivra::processor
