// The page tree (ISO 32000-1, 7.7.3): the pages in document order, the attributes they inherit, their
// boxes and rotation, and the map from the page as displayed to the page's own space.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "objects/ZosDoc.h"
#include "objects/ZosPageTree.h"
#include "processor/core/CZDOCRect.h"

namespace zel::pivra::processor {

using PageEntry = objects::ZosPageEntry;

// The pages in document order (the catalog, its Pages or that node's Kids missing is an invalid file).
inline std::vector<PageEntry> CollectPageList(objects::ZosDoc& doc) { return objects::CollectPages(doc); }

// The page's entry, or its nearest ancestor's (ISO 32000-1, 7.7.3.4); null when none has it.
objects::ZosObjPtr FindInheritedAttribute(objects::ZosDoc& doc, const objects::ZosObjPtr& page, std::string_view key);

// The visible box: the inherited MediaBox intersected with the inherited CropBox, normalised.
// Raises -4 for a missing or short MediaBox, and for an element of either box that is not a number.
CZDOCRect GetPageBox(objects::ZosDoc& doc, const objects::ZosObjPtr& page);

// The inherited Rotate entry as 0, 90, 180 or 270 degrees; other values count modulo 360.
int GetPageRotate(objects::ZosDoc& doc, const objects::ZosObjPtr& page);

// A rectangle given on the displayed page (y measured downward from its top) in the displayed page's
// coordinates with y upward, then in the page's own space.
CZDOCRect RotateRectForPage(int rotation, const CZDOCRect& box, const CZDOCRect& rect);
CZDOCRect TransformRectForRotation(const CZDOCRect& box, const CZDOCRect& rect, int rotation);

}  // namespace zel::pivra::processor
