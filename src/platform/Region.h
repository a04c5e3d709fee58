// A region of the plane as a set of polygons and the rule that fills them: what painting or clipping a path
// covers, tested against rectangles without rasterising anything.
#pragma once

#include <vector>

namespace zel::pivra::platform {

enum class FillRule { kEvenOdd, kNonZero };

struct RegionPoint {
  double x = 0;
  double y = 0;
};

class Region {
 public:
  Region() = default;
  // The axis-parallel rectangle between the two corners.
  static Region Rectangle(double x0, double y0, double x1, double y1);

  void SetFillRule(FillRule rule) { rule_ = rule; }
  FillRule Rule() const { return rule_; }
  // Adds a closed polygon; fewer than three points add nothing.
  void AddPolygon(std::vector<RegionPoint> points);
  bool IsEmpty() const { return polygons_.empty(); }
  std::size_t PolygonCount() const { return polygons_.size(); }

  // Whether the point lies inside by the fill rule; a point on an edge may count either way.
  bool Contains(RegionPoint point) const;
  // Whether any part of the rectangle (corners in any order) lies in the region.
  bool IntersectsRect(double x0, double y0, double x1, double y1) const;

 private:
  std::vector<std::vector<RegionPoint>> polygons_;
  FillRule rule_ = FillRule::kNonZero;
};

}  // namespace zel::pivra::platform
