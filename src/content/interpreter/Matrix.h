// Matrices, points and rectangles of user and device space (ISO 32000-1, 8.3.3). A matrix [a b c d e f]
// maps (x, y) to (a x + c y + e, b x + d y + f); A * B applies A first.
#pragma once

#include <algorithm>
#include <cmath>

namespace zel::pivra::content {

struct ZELPoint {
  double x = 0;
  double y = 0;
};

struct ZELMatrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  ZELPoint Apply(double x, double y) const { return {a * x + c * y + e, b * x + d * y + f}; }
  ZELPoint Apply(ZELPoint point) const { return Apply(point.x, point.y); }

  // This matrix applied first, then other.
  ZELMatrix Then(const ZELMatrix& other) const {
    return {a * other.a + b * other.c, a * other.b + b * other.d,           c * other.a + d * other.c,
            c * other.b + d * other.d, e * other.a + f * other.c + other.e, e * other.b + f * other.d + other.f};
  }
  // The inverse; a matrix without one gives the identity, which keeps callers' arithmetic finite.
  ZELMatrix Inverse() const {
    const double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) return {};
    ZELMatrix inverse{d / det, -b / det, -c / det, a / det, 0, 0};
    inverse.e = -(inverse.a * e + inverse.c * f);
    inverse.f = -(inverse.b * e + inverse.d * f);
    return inverse;
  }
};

// left, top, right, bottom with y up; nothing keeps it normalised.
struct ZELRect {
  double left = 0, top = 0, right = 0, bottom = 0;

  void Normalize() {
    if (left > right) std::swap(left, right);
    if (bottom > top) std::swap(top, bottom);
  }
  bool IsEmpty() const { return std::fabs(bottom - top) == 0 || std::fabs(right - left) == 0; }
  // The corners (left, top) and (right, bottom) mapped; not normalised.
  ZELRect Transform(const ZELMatrix& m) const {
    const ZELPoint p = m.Apply(left, top);
    const ZELPoint q = m.Apply(right, bottom);
    return {p.x, p.y, q.x, q.y};
  }
};

// The corners (left, top), (left, bottom) and (right, bottom) mapped, and the box that holds those three.
inline ZELRect BoxThrough(const ZELRect& box, const ZELMatrix& m) {
  const ZELPoint p1 = m.Apply(box.left, box.top);
  const ZELPoint p2 = m.Apply(box.left, box.bottom);
  const ZELPoint p3 = m.Apply(box.right, box.bottom);
  return {std::min({p1.x, p2.x, p3.x}), std::max({p1.y, p2.y, p3.y}), std::max({p1.x, p2.x, p3.x}),
          std::min({p1.y, p2.y, p3.y})};
}

}  // namespace zel::pivra::content
