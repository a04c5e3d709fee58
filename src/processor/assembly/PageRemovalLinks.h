// Bookmarks and annotations after pages were removed: what still pointed at a removed page no longer
// does. Whatever leads to another file or to the web is no link to a removed page and stays.
#pragma once

#include "objects/ZosDoc.h"
#include "processor/assembly/PageRemovalPlaces.h"
#include "processor/assembly/PageRemovalTargets.h"
#include "processor/pages/PageTree.h"
#include "processor/writing/IncrementalUpdate.h"

namespace zel::pivra::processor {

// Every item of the outline (ISO 32000-1, 12.3.3) under the outline dictionary at `place`: an item that
// led to a removed page stays, with its title and children, but without that destination or action.
// Each item's revision is written once the item is judged, so nothing may revise an item afterwards.
void PruneOutlineItems(IncrementalUpdate& update, const objects::ZosObjPtr& outlines, const Place& place,
                       const KeptTargets& kept);

// The annotations of a remaining page: a link to a removed page is taken off the page; any other
// annotation whose action goes there (a form's button, say) stays without that action.
void PruneAnnotations(IncrementalUpdate& update, const PageEntry& page, const KeptTargets& kept);

}  // namespace zel::pivra::processor
