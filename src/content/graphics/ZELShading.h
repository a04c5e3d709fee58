// Smooth shadings (ISO 32000-1, 8.7.4.5) of the function-based, axial and radial types, and shading
// patterns (8.7.3). The other types are streams of meshes, which the layout does not cut into polygons.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "content/graphics/ColorSpace.h"
#include "content/graphics/Function.h"
#include "content/interpreter/ContentErrors.h"
#include "content/interpreter/Matrix.h"
#include "objects/ZosHandle.h"

namespace zel::pivra::content {

enum class ShadingType { kFunction = 1, kAxial = 2, kRadial = 3 };

struct ZELShading {
  using Exception = ZELAreaException<ZELShading>;
  class InvalidShading : public ZELDetailedException<"Error in ZELShading:", Exception> {
   public:
    using ZELDetailedException::ZELDetailedException;
  };

  // The shading of a dictionary; null for a stream (a mesh) or when a function is unusable. Throws
  // InvalidShading, and what parsing functions and colour spaces throws.
  static std::unique_ptr<ZELShading> Parse(const objects::ZosHandle& object);

  ShadingType type = ShadingType::kAxial;
  std::unique_ptr<ZELColorSpace> colorSpace;
  std::array<double, kMaxColorComponents> background{};
  bool hasBackground = false;
  std::array<double, 4> bbox{};  // xMin, yMin, xMax, yMax
  bool hasBBox = false;
  // Function-based: the domain x0 x1 y0 y1 and the matrix into the shading's space.
  std::array<double, 4> domain{0, 1, 0, 1};
  ZELMatrix matrix;
  // Axial (x0 y0 x1 y1) and radial (x0 y0 r0 x1 y1 r1).
  std::array<double, 6> coords{};
  double t0 = 0, t1 = 1;
  bool extend0 = false, extend1 = false;
  std::vector<std::unique_ptr<Function>> functions;  // at most kMaxFunctionValues

  int Components() const { return colorSpace ? colorSpace->GetNComps() : 0; }
  // The colour at the parameters (x, y for function-based, t for the others): function i writes its
  // outputs from component i on, as far as the eight components go.
  void GetColor(const double* in, double* out) const;
};

struct ZELShadingPattern {
  std::unique_ptr<ZELShading> shading;
  ZELMatrix matrix;
};

// A shading pattern's shading and matrix; no shading for a tiling pattern or anything else.
ZELShadingPattern ParseShadingPattern(const objects::ZosHandle& object);

}  // namespace zel::pivra::content
