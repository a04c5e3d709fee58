// Painted and clipping paths into the layout: the layout paths of a page, the clip that narrows as the
// content clips, and the painted areas that hide the text they cover. Nothing is rasterised.
#pragma once

#include "content/interpreter/GraphicsState.h"
#include "content/interpreter/PathRecord.h"
#include "content/layout/LayoutModel.h"
#include "platform/Region.h"

namespace zel::pivra::content {

struct PageLayoutContext;

enum class PageMatrixUse { kApply, kLeaveOut };

// Makes the layout path of a path that has been painted (once per fill and once per stroke) or ended
// after a clip, within the graphics limit, and narrows the clip or marks the text the paint covers.
void PathToRegion(const ZELPath& path, const ZELGraphicsState& state, PageLayoutContext& context,
                  PageMatrixUse pageMatrix = PageMatrixUse::kApply);

// q saves the clip; Q restores it, given the clipping path that the restore brought back (null for none),
// and adds a layout path for the clip it leaves.
void PushClipRegion(PageLayoutContext& context);
void PopClipRegion(const ZELPath* clipPath, PageLayoutContext& context);

// The region of a layout path's elements: lines and curves (by their control polygon) join into polygons,
// each rectangle is one of its own; the fill rule follows the paint flags.
platform::Region BuildPathRegion(const CZDOCPath& path);

// Records the painted area of a path and hides the phrases that the region covers inside the clip.
void MarkCoveredPhrases(PageLayoutContext& context, const CZDOCPath& path, const platform::Region& region);

}  // namespace zel::pivra::content
