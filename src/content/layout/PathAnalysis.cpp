/*
 * Takes one path from the page content into page space and applies it to the layout. A painted
 * path marks the phrases it covers, a clipping path narrows the context's clip, and what is left
 * inside the clip may be stored as a layout path. The marking and clipping come before the last
 * checks, so they take effect even when no path is stored.
 */
#include "content/layout/PathAnalysis.h"

#include <algorithm>
#include <cmath>

#include "content/layout/PageLayoutContext.h"
#include "content/layout/PathElements.h"

namespace zel::pivra::content {

namespace {

// Lies above the 24 colour bits, so no result of RGBToColorRef can equal it.
constexpr std::uint32_t kNoColorSpace = 0x80000000;

float F(double value) { return static_cast<float>(value); }

}  // namespace

void PathToRegion(const ZELPath& path, const ZELGraphicsState& state, PageLayoutContext& context,
                  PageMatrixUse pageMatrix) {
  if (!context.AcceptsPaths() || path.segments.empty()) return;
  // Counted before the path is tested against the page, so paths that are never stored also use up
  // maxGraphics.
  ++context.pathCount;
  ZELMatrix m = state.ctm;
  if (pageMatrix == PageMatrixUse::kApply && context.pageMatrix) m = m.Then(*context.pageMatrix);

  CZDOCPath out;
  const ZELPoint p = m.Apply(path.box.left, path.box.top), q = m.Apply(path.box.right, path.box.bottom);
  CZDOCRect box(F(p.x), F(p.y), F(q.x), F(q.y));
  // The matrix may turn or mirror the path, which swaps its corners.
  box.NormalizeRect();
  const bool clip = path.mode == kModeClip || path.mode == kModeClipEvenOdd;
  if (!clip) {
    const float w = WidthFloor(F(TransformedWidth(state.lineWidth, m)));
    // The box of a horizontal line has no height; the pen width gives it some to meet the page
    // with. Top grows upwards because y points up.
    box = CZDOCRect(box.left - w, box.top + w, box.right + w, box.bottom - w);
  }
  CZDOCRect bounds;
  if (!bounds.IntersectRect(context.page.pageRect, box)) return;
  out.width = F(TransformedWidth(state.lineWidth, m));
  out.fillColor = state.fillColorSpace ? RGBToColorRef(state.fillRGB) : kNoColorSpace;
  out.strokeColor = state.strokeColorSpace ? RGBToColorRef(state.strokeRGB) : kNoColorSpace;
  if ((path.mode & (kModeStroke | kModeFill | kModeFillEvenOdd | kModeClip | kModeClipEvenOdd)) == 0) return;

  bool adjacent = false;
  const bool general = BuildPathElements(path, state, m, bounds, out, adjacent);

  out.rect = bounds;
  if (!bounds.Contains(context.page.pageRect)) {
    out.rect = CZDOCRect(out.rect.left - out.width, out.rect.top + out.width, out.rect.right + out.width,
                         out.rect.bottom - out.width);
  }
  out.rect.NormalizeRect();
  out.rect &= context.clipRect;

  // The region is made from the elements before the finishing step takes a single one over.
  platform::Region region = BuildPathRegion(out);
  if (!clip) {
    MarkCoveredPhrases(context, out, region);
  } else {
    if (!region.IsEmpty()) context.pageRegion = std::make_shared<const platform::Region>(std::move(region));
    context.clipRect &= out.rect;
  }

  if (out.rect.IsRectEmpty()) return;
  // A path both filled and stroked matches neither test and keeps color at 0.
  if (path.mode == kModeStroke)
    out.color = out.strokeColor;
  else if (path.mode == kModeFill || path.mode == kModeFillEvenOdd)
    out.color = out.fillColor;
  if (general) {
    out.pathType = kPathGeneral;
  } else if (out.elements.size() == 1) {
    // Moved to a local first, because the element lives inside the vector that assigning to out
    // replaces.
    CZDOCPath only = std::move(out.elements.front());
    only.elements.clear();
    only.id = out.id;
    out = std::move(only);
  } else {
    out.pathType = out.elements.empty() ? kPathNone : kPathGeneral;
  }
  if (out.pathType == kPathNone) return;
  if (adjacent && path.mode == kModeFill) out.paintFlags = kPaintAdjacentRects;
  out.clipFlag = path.stateFlag;
  out.id = context.nextObjectId++;
  // The count starts at 1 and was raised above, so the first index possible is 2; paths dropped on
  // the way leave gaps.
  out.pathIndex = context.pathCount;
  context.page.paths.push_back(std::move(out));
}

}  // namespace zel::pivra::content
