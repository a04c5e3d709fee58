// What every page-marking operation shares: the page range, the page's box and rotation, the map of a
// rectangle on the page as displayed into the page's own space, and a page's annotation list.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "processor/core/CZDOCRect.h"
#include "processor/writing/IncrementalUpdate.h"

namespace zel::pivra::marking {

struct PageRange {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
};

// Raises -3 when first > last; run before anything is opened.
void CheckPageRange(const PageRange& range);
// The pages of the range. Raises -3 when the document has no page last; -4 when one is no dictionary.
std::span<const processor::PageEntry> PagesInRange(processor::IncrementalUpdate& update, const PageRange& range);

// The visible box and the turn under which the page is displayed.
struct PageGeometry {
  processor::CZDOCRect box;
  int rotation = 0;
  bool SameAs(const PageGeometry& other) const { return rotation == other.rotation && box.EqualRect(other.box); }
};
PageGeometry GetPageGeometry(objects::ZosDoc& doc, const processor::PageEntry& page);

// Two opposite corners on the displayed page, in points from its top-left corner with y downward.
struct UserRect {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
};
// The rectangle in the page's own space, normalised.
processor::CZDOCRect MapUserRect(const PageGeometry& page, const UserRect& rect);

// Runs a marking body under the catch map: a wrong password means the file is encrypted.
void RunMarkingBody(const std::function<void()>& body);

// Appends the annotation to the page's Annots, which keeps every entry it had.
void AddPageAnnotation(processor::IncrementalUpdate& update, const processor::PageEntry& page,
                       std::uint32_t annotation);

}  // namespace zel::pivra::marking
