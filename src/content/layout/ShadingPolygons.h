// The cutting of the three shading types into polygons of one colour each, with the limits that bound the
// work: 4096 patches, 256 bands, 256 rings of at most 200 points a circle.
#pragma once

#include <span>

#include "content/interpreter/GraphicsState.h"
#include "content/interpreter/PathRecord.h"

namespace zel::pivra::content {

struct PageLayoutContext;
struct ZELShading;

// Hands each polygon to the layout as a path filled with the non-zero rule, in a state of its own whose fill
// space is the shading's.
class ShadingEmitter {
 public:
  ShadingEmitter(const ZELShading& shading, ZELGraphicsState state, PageLayoutContext& context);
  // The closed figures of one polygon, in the space that the state's matrix maps, and its colour.
  void Emit(std::span<const std::span<const ZELPoint>> figures, const double* color);
  // Whether no further polygon can become a layout path, so that cutting can stop.
  bool Done() const;
  void SetMatrix(const ZELMatrix& m) { state_.ctm = m; }

 private:
  ZELGraphicsState state_;
  PageLayoutContext& context_;
  ZELPath path_;
};

// Colours of a shading are alike when no component differs by more than 1/256.
bool ColorsAlike(const double* a, const double* b, int components);

void FillFunctionShading(const ZELShading& shading, ShadingEmitter& emitter);
// bounds: the area to fill in the space that ctm maps the shading into, normalised.
void FillAxialShading(const ZELShading& shading, const ZELRect& bounds, const ZELMatrix& ctm, ShadingEmitter& emitter);
void FillRadialShading(const ZELShading& shading, const ZELRect& bounds, const ZELMatrix& ctm, ShadingEmitter& emitter);

}  // namespace zel::pivra::content
