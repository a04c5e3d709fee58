// Smooth shadings into the layout (ISO 32000-1, 8.7.4.5): each shading is cut into polygons of one colour,
// each filled as a path is, so that it becomes layout paths within the graphics limit.
#pragma once

#include "content/interpreter/GraphicsState.h"
#include "content/interpreter/PathRecord.h"
#include "objects/ZosHandle.h"

namespace zel::pivra::content {

struct PageLayoutContext;
struct ZELShading;

// The body of sh: the shading fills what the bounding path's device box (else the clip) holds.
void FillShadingResource(const objects::ZosHandle& object, const ZELPath& bounding, const ZELGraphicsState& state,
                         PageLayoutContext& context);
// A fill with a Pattern colour: a shading pattern paints its shading in pattern space; a tiling pattern
// paints nothing.
void DoShadingPatternFill(const objects::ZosHandle& object, const ZELPath& path, const ZELGraphicsState& state,
                          PageLayoutContext& context);

// The polygons of one shading, given the bounding path and the state whose matrix maps the shading's space.
void DoShadingFill(const ZELShading& shading, const ZELPath& bounding, const ZELGraphicsState& state,
                   PageLayoutContext& context);

}  // namespace zel::pivra::content
