// What must follow pages out of a document: the destinations, bookmarks, links and catalog entries that
// still led to them. Each object that changes gets a revision in the update; the rest stays as written.
#pragma once

#include <vector>

#include "processor/pages/PageTree.h"
#include "processor/writing/IncrementalUpdate.h"

namespace zel::pivra::processor {

// `kept` holds a flag for each position of the page list `pages`. Named destinations that lead to a
// removed page go, and links and bookmarks that lead there, directly or by name, no longer do. Article
// threads and their beads, the structure tree, the web-capture entries of the Names dictionary and an
// open action that leads to a removed page leave the document, since they describe pages it no longer
// has; every other catalog entry stays.
void CleanUpCatalog(IncrementalUpdate& update, const std::vector<bool>& kept);

}  // namespace zel::pivra::processor
