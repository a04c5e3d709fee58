/*
 * Carries a shading from its resource or pattern to the page: the object is parsed, the area of an
 * axial or radial shading is worked out as a device box, and the routine for its type cuts it into
 * polygons. Those come back through ShadingEmitter::Emit, which builds a path of one colour from
 * each set of figures and hands it to PathToRegion. The emitter works on its own copy of the
 * state, so the caller's colour and matrix stay as they were.
 */
#include "content/layout/ShadingFill.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/graphics/ZELShading.h"
#include "content/interpreter/ContentErrors.h"
#include "content/layout/PageLayoutContext.h"
#include "content/layout/PathAnalysis.h"
#include "content/layout/ShadingPolygons.h"

namespace zel::pivra::content {

using objects::ZosHandle;

ShadingEmitter::ShadingEmitter(const ZELShading& shading, ZELGraphicsState state, PageLayoutContext& context)
    : state_(std::move(state)), context_(context) {
  // Emit converts colours through this space, so it must be the shading's and not the one of the
  // current fill. DoShadingFill has checked that it is not null.
  state_.fillColorSpace = std::shared_ptr<const ZELColorSpace>(shading.colorSpace->Clone());
}

bool ShadingEmitter::Done() const { return !context_.AcceptsPaths(); }

void ShadingEmitter::Emit(std::span<const std::span<const ZELPoint>> figures, const double* color) {
  double components[kMaxColorComponents];
  // Reads kMaxColorComponents values however many the colour space uses, so color must point to
  // that many.
  std::copy_n(color, kMaxColorComponents, components);
  state_.fillColorSpace->GetRGB(components, state_.fillRGB);
  path_.Clear();
  path_.mode = kModeFill;
  bool first = true;
  for (const auto figure : figures) {
    if (figure.empty()) continue;
    path_.segments.push_back(PathSegment::Move(figure[0]));
    for (std::size_t i = 1; i < figure.size(); ++i) path_.segments.push_back(PathSegment::Line(figure[i]));
    path_.segments.push_back(PathSegment::Line(figure[0]));
    for (const ZELPoint& p : figure) {
      if (first) {
        path_.box = {p.x, p.y, p.x, p.y};
        first = false;
      }
      path_.box.left = std::min(path_.box.left, p.x);
      path_.box.right = std::max(path_.box.right, p.x);
      path_.box.bottom = std::min(path_.box.bottom, p.y);
      path_.box.top = std::max(path_.box.top, p.y);
    }
  }
  PathToRegion(path_, state_, context_);
}

ZELRect DeviceBounds(const ZELPath& bounding, const ZELMatrix& ctm, const PageLayoutContext& context) {
  ZELRect box = bounding.box.Transform(ctm);
  if (box.IsEmpty()) {
    // An empty box gives no area to fill, so the clip's takes its place.
    box = {context.clipRect.left, context.clipRect.top, context.clipRect.right, context.clipRect.bottom};
  }
  box.Normalize();
  return box;
}

void DoShadingFill(const ZELShading& shading, const ZELPath& bounding, const ZELGraphicsState& state,
                   PageLayoutContext& context) {
  if (!shading.colorSpace || shading.Components() <= 0) return;
  ShadingEmitter emitter(shading, state, context);
  switch (shading.type) {
    case ShadingType::kFunction:
      FillFunctionShading(shading, emitter);
      break;
    case ShadingType::kAxial:
      FillAxialShading(shading, DeviceBounds(bounding, state.ctm, context), state.ctm, emitter);
      break;
    case ShadingType::kRadial:
      FillRadialShading(shading, DeviceBounds(bounding, state.ctm, context), state.ctm, emitter);
      break;
  }
}

void FillShadingResource(const ZosHandle& object, const ZELPath& bounding, const ZELGraphicsState& state,
                         PageLayoutContext& context) {
  const auto shading = ZELShading::Parse(object);
  if (shading) DoShadingFill(*shading, bounding, state, context);
}

void DoShadingPatternFill(const ZosHandle& object, const ZELPath& path, const ZELGraphicsState& state,
                          PageLayoutContext& context) {
  const ZELShadingPattern pattern = ParseShadingPattern(object);
  if (!pattern.shading) return;
  ZELGraphicsState local = state;
  // The pattern's matrix replaces the ctm instead of being multiplied into it.
  local.ctm = pattern.matrix;
  ZELPath bounding;
  if (pattern.shading->hasBBox) {
    // The shading's own box, in pattern space, bounds the fill.
    const auto& b = pattern.shading->bbox;
    // Sorts the corners: a box of 50 80 10 20 gives left 10, top 80, right 50, bottom 20.
    bounding.box = {std::min(b[0], b[2]), std::max(b[1], b[3]), std::max(b[0], b[2]), std::min(b[1], b[3])};
  } else {
    // The path's box is in user space; the fill works in pattern space.
    const ZELRect device = BoxThrough(path.box, state.ctm);
    // DeviceBounds applies local.ctm to this box again, which brings it back to device space.
    bounding.box = BoxThrough(device, local.ctm.Inverse());
  }
  DoShadingFill(*pattern.shading, bounding, local, context);
}

}  // namespace zel::pivra::content
