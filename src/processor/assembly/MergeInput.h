// An input of a merge, opened and checked: not encrypted, with a catalog and a page tree that holds pages.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "objects/ZosDoc.h"
#include "objects/ZosPageTree.h"
#include "processor/assembly/MergeJoin.h"
#include "processor/assembly/MergeRenumbering.h"

namespace zel::pivra::processor {

// How much of an input is checked as it is opened: all, or all but the pages that its tree holds, which
// takes a walk of every page and can wait for the turn at which the input is opened again.
enum class InputCheck { kWhole, kWithoutPages };

struct MergeInput {
  // Opens the file with the empty password. Raises -18 for an encrypted file, -4 when the catalog is no
  // dictionary or its Pages is no indirect dictionary with an integer Count other than 0 (above 0 in a batch).
  // The Count claims what it may: a tree that holds no page adds none. An input that keeps its numbers keeps
  // what it names beyond them (ZosDoc::NamesBeyondTable), which no new object may take.
  MergeInput(const std::string& path, MergeRules rules, InputCheck check = InputCheck::kWhole,
             Numbering numbering = Numbering::kShifted);

  std::unique_ptr<objects::ZosDoc> doc;
  objects::ZosObjPtr catalog;
  std::uint32_t pagesNumber = 0;  // the page tree's root
  std::int64_t pageCount = 0;     // the pages the tree holds; 0 with InputCheck::kWithoutPages
  // The nodes of the tree whose Count is not the number of pages they hold, with that number; none with
  // InputCheck::kWithoutPages.
  objects::ZosMiscountedNodes miscounted;
};

}  // namespace zel::pivra::processor
