// The clip stack of q and Q, the regions of layout paths, and the text that painting covers.
#include <cmath>

#include "content/layout/PageLayoutContext.h"
#include "content/layout/PathAnalysis.h"

namespace zel::pivra::content {

using platform::Region;
using platform::RegionPoint;

namespace {

// Compared with the area left after clipping: a 5 by 10 remainder has 50 and is dropped.
constexpr float kMinPaintedArea = 100.0f;

}  // namespace

// Chains the path's segments into polygons and adds each rectangle as a polygon of its own. A path
// with no type and no elements gives an empty region.
Region BuildPathRegion(const CZDOCPath& path) {
  Region region;
  if (path.pathType == kPathNone && path.elements.empty()) return region;
  region.SetFillRule((path.paintFlags & (kPaintFillEvenOdd | kPaintClipEvenOdd)) != 0 ? platform::FillRule::kEvenOdd
                                                                                      : platform::FillRule::kNonZero);
  std::vector<RegionPoint> open;
  RegionPoint lastEnd;
  bool first = true;
  const auto close = [&] {
    if (!open.empty()) region.AddPolygon(std::move(open));
    // A moved-from vector has unspecified contents; clearing it makes it usable for the next
    // figure.
    open.clear();
  };
  for (const CZDOCPath& e : path.elements) {
    if (e.segmentKind == kSegmentRect) {
      // A rectangle ends the figure before it, so the points on either side are not joined.
      close();
      region.AddPolygon({{e.rect.left, e.rect.top},
                         {e.rect.left, e.rect.bottom},
                         {e.rect.right, e.rect.bottom},
                         {e.rect.right, e.rect.top}});
      first = false;
      continue;
    }
    const RegionPoint a{e.x1, e.y1};
    // A segment that does not start exactly where the last one ended begins a new figure.
    if (!first && (a.x != lastEnd.x || a.y != lastEnd.y)) close();
    // Only the start is stored, since a joined segment starts at this one's end: (0,0)-(10,0) and
    // (10,0)-(10,10) store (0,0) and (10,0), and the step after the loop adds (10,10).
    open.push_back(a);
    if (e.segmentKind == kSegmentCurve) {
      // The control points become corners, so the curve is replaced by straight lines through
      // them.
      open.push_back({e.c1x, e.c1y});
      open.push_back({e.c2x, e.c2y});
    }
    lastEnd = {e.x2, e.y2};
    first = false;
  }
  // The last point closes an open figure, as it does when a path is filled.
  if (!open.empty()) open.push_back(lastEnd);
  close();
  return region;
}

// Hides phrases that the painted region touches within the clip. The area is recorded in
// paintedAreas even when the region is empty and no phrase is tested.
void MarkCoveredPhrases(PageLayoutContext& context, const CZDOCPath& path, const Region& region) {
  if ((context.options & kNoCoverAnalysis) != 0) return;
  CZDOCRect area;
  if (!area.IntersectRect(path.rect, context.clipRect) || area.Area() < kMinPaintedArea) return;
  context.paintedAreas.push_back(area);
  if (region.IsEmpty()) return;
  context.grid.GetObjectsInRect(area, context.zones);
  for (const int zoneIndex : context.zones) {
    auto& zone = context.grid.Zone(zoneIndex);
    for (std::size_t i = 0; i < zone.size();) {
      CZDOCPhrase& phrase = context.page.phrases[zone[i].object];
      const CZDOCRect& r = phrase.rect;
      const double x0 = std::trunc(r.left), y0 = std::trunc(r.top), x1 = std::trunc(r.right), y1 = std::trunc(r.bottom);
      // A null pageRegion sets no further limit. The state test keeps a phrase listed in several
      // zones from being hidden twice.
      if (phrase.state == PhraseState::kNormal && region.IntersectsRect(x0, y0, x1, y1) &&
          (!context.pageRegion || context.pageRegion->IntersectsRect(x0, y0, x1, y1))) {
        phrase.state = PhraseState::kHidden;
        // The phrase leaves this zone's list but stays in page.phrases. Erasing moves the next
        // entry to index i, so i must not advance.
        zone.erase(zone.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      ++i;
    }
  }
}

void PushClipRegion(PageLayoutContext& context) { context.clipStack.push_back({context.clipRect, context.pageRegion}); }

// Without a clip path the clip becomes the whole page. Otherwise the saved clip returns and is
// also added to the page as a path of one rectangle.
void PopClipRegion(const ZELPath* clipPath, PageLayoutContext& context) {
  if (!clipPath || clipPath->segments.empty()) {
    context.clipRect = context.page.pageRect;
    context.pageRegion = context.fullPageRegion;
    return;
  }
  if (context.clipStack.empty()) return;
  // Copied, because pop_back destroys the entry.
  const PageLayoutContext::SavedClip saved = context.clipStack.back();
  context.clipStack.pop_back();
  context.clipRect = saved.rect;
  context.pageRegion = saved.region;
  CZDOCPath element;
  element.rect = saved.rect;
  element.segmentKind = kSegmentRect;
  element.pathType = kPathGeneral;
  element.paintFlags = (clipPath->mode & kModeClip) != 0 ? kPaintClip : kPaintClipEvenOdd;
  CZDOCPath path;
  path.rect = saved.rect;
  path.pathType = kPathGeneral;
  path.paintFlags = element.paintFlags;
  path.elements.push_back(element);
  // Q hands the restored clip over marked as set, whatever it was.
  path.clipFlag = 1;
  ++context.pathCount;
  // The id is the counter's value before it rises, while pathIndex is the count after: with three
  // paths counted so far, this one gets index 4.
  path.id = context.nextObjectId++;
  path.pathIndex = context.pathCount;
  context.page.paths.push_back(std::move(path));
}

}  // namespace zel::pivra::content
