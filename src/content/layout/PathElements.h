// The analysis of a path's segments into the elements of its layout path.
#pragma once

#include "content/interpreter/GraphicsState.h"
#include "content/interpreter/PathRecord.h"
#include "content/layout/LayoutModel.h"

namespace zel::pivra::content {

// A width under the matrix: the image of (w, 0) measured per axis; 0 for a negative width.
double TransformedWidth(double w, const ZELMatrix& m);
// A width too thin to show (below 0.01) becomes 1.
float WidthFloor(float width);

// Appends the elements that pass their analysis to out.elements and ors their paint flags into out's, with the
// segments mapped by m and clamped into bounds. Returns whether an element is of the general type; sets adjacent
// when the path holds rectangles one after another.
bool BuildPathElements(const ZELPath& path, const ZELGraphicsState& state, const ZELMatrix& m, const CZDOCRect& bounds,
                       CZDOCPath& out, bool& adjacent);

}  // namespace zel::pivra::content
