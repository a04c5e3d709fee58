// The pages of a document in order (ISO 32000-1, 7.7.3.2).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "objects/ZosDoc.h"

namespace zel::pivra::objects {

// One page: its object, its number (0 for a page written directly into Kids) and its parent's number.
struct ZosPageEntry {
  ZosObjPtr dict;
  std::uint32_t number = 0;
  std::uint32_t parent = 0;
};

// What a node of the page tree is: by its Type, or, where a producer left that out, by whether it has Kids.
enum class ZosPageNodeKind { kPages, kPage, kOther };
ZosPageNodeKind ClassifyPageNode(ZosDoc& doc, const ZosObjPtr& node);

// The pages in document order. Nodes are visited once each, so trees that share or loop end; a node
// without pages is no page. Throws ZosDoc::InvalidPDFFile when the catalog, its Pages or that node's Kids
// is missing, and ZosLimitExceeded for trees beyond the library's bounds.
std::vector<ZosPageEntry> CollectPages(ZosDoc& doc);

// The same walk, handing each page to the visitor as it is met rather than keeping them all.
void ForEachPage(ZosDoc& doc, const std::function<void(ZosPageEntry&&)>& visit);

// A node of the page tree as the walk leaves it: the node, its number (0 for a node written directly into its
// parent's Kids) and the pages that the walk found under it, which its Count may claim otherwise.
struct ZosPageNodeEntry {
  ZosObjPtr dict;
  std::uint32_t number = 0;
  std::size_t pages = 0;
};

// What the walk makes of a kid of the wrong kind: one that is no dictionary, whose Type is no name, or a node whose
// Kids is no array (ISO 32000-1, 7.7.3). The operations that take pages pass over it; the document index refuses
// it with std::bad_cast, a structure of the wrong kind, which its readers report as a general fault.
enum class ZosKidsOfTheWrongKind { kSkipped, kRefused };

// The same walk, handing besides each node to `leave` once every page under it has been visited, the root last.
void ForEachPage(ZosDoc& doc, const std::function<void(ZosPageEntry&&)>& visit,
                 const std::function<void(const ZosPageNodeEntry&)>& leave,
                 ZosKidsOfTheWrongKind wrongKind = ZosKidsOfTheWrongKind::kSkipped);

// Whether the node's Count is the number of pages under it. ISO 32000-1, 7.7.3.2 has it count the leaves, but
// a Count may claim any number, and what writes the node takes the number that the walk found.
bool CountsItsPages(ZosDoc& doc, const ZosPageNodeEntry& node);

// The nodes whose Count is not the number of pages under them, by number, with that number.
using ZosMiscountedNodes = std::vector<std::pair<std::uint32_t, std::int64_t>>;
// A `leave` of the walk that adds each node so counted to `miscounted`. A node written directly into its parent's
// Kids has no number of its own to be revised under, and is left out.
std::function<void(const ZosPageNodeEntry&)> CollectMiscountedNodes(ZosDoc& doc, ZosMiscountedNodes& miscounted);

// How many pages the tree holds, whatever its root's Count claims. The pages are read for the count alone.
std::size_t CountPages(ZosDoc& doc);

}  // namespace zel::pivra::objects
