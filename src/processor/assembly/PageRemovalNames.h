// The named destinations (ISO 32000-1, 12.3.2.3) after pages were removed: those that lead to a removed
// page go, and the names of those that remain are collected, for links and bookmarks that use them.
#pragma once

#include "objects/ZosDoc.h"
#include "processor/assembly/PageRemovalPlaces.h"
#include "processor/assembly/PageRemovalTargets.h"
#include "processor/writing/IncrementalUpdate.h"

namespace zel::pivra::processor {

// The catalog's Dests dictionary (PDF 1.1), at `place`.
void PruneDestsDictionary(IncrementalUpdate& update, const objects::ZosObjPtr& dests, const Place& place,
                          KeptTargets& kept);

// The Dests name tree of the Names dictionary (ISO 32000-1, 7.9.6), whose root is at `place`. A leaf
// loses the pairs that lead away and gets Limits that fit what remains; a node left without pairs
// leaves its parent. Raises -4 for a key that is no string, or a kid that is no dictionary or is not
// referenced, as 7.9.6 asks.
void PruneDestinationTree(IncrementalUpdate& update, const objects::ZosObjPtr& root, const Place& place,
                          KeptTargets& kept);

}  // namespace zel::pivra::processor
