// What still leads somewhere once pages are removed from a document: the pages that remain, the named
// destinations that still lead to them, and the tests that tell a destination or an action that leads
// to a removed page (ISO 32000-1, 12.3.2, 12.6.4.2).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

#include "objects/ZosDoc.h"

namespace zel::pivra::processor {

struct KeptTargets {
  // The object numbers of the pages that remain.
  std::unordered_set<std::uint32_t> pages;
  // The names of the destinations that remain, from the Dests dictionary and the Dests name tree.
  std::unordered_set<std::string> names;
};

// Whether a destination leads away from the kept pages: an explicit destination whose page is no kept
// page, or a name or string that names no remaining destination. A destination dictionary is judged by
// its D entry. Anything else leads nowhere in particular and does not count. `holder` keeps the value alive
// and resolves its references.
bool DestinationLeavesKeptPages(objects::ZosDoc& doc, const objects::ZosObjPtr& holder,
                                const objects::ZosObj* destination, const KeptTargets& kept);

// Whether an action goes to a removed page. Only a go-to action within the document can: an action that
// opens another file (GoToR, Launch), a web address or anything else stays whatever it names.
bool ActionLeavesKeptPages(objects::ZosDoc& doc, const objects::ZosObjPtr& holder, const objects::ZosObj* action,
                           const KeptTargets& kept);

}  // namespace zel::pivra::processor
