#include "platform/Region.h"

#include <algorithm>
#include <cmath>

namespace zel::pivra::platform {

namespace {

// Whether the segments ab and cd cross or touch.
bool SegmentsMeet(RegionPoint a, RegionPoint b, RegionPoint c, RegionPoint d) {
  const auto cross = [](RegionPoint o, RegionPoint p, RegionPoint q) {
    return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
  };
  const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  const auto onSegment = [](RegionPoint p, RegionPoint q, RegionPoint r) {
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
  };
  return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) || (d3 == 0 && onSegment(a, b, c)) ||
         (d4 == 0 && onSegment(a, b, d));
}

}  // namespace

Region Region::Rectangle(double x0, double y0, double x1, double y1) {
  Region region;
  region.AddPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
  return region;
}

void Region::AddPolygon(std::vector<RegionPoint> points) {
  if (points.size() < 3) return;
  for (const RegionPoint& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  }
  polygons_.push_back(std::move(points));
}

bool Region::Contains(RegionPoint point) const {
  int winding = 0;
  int crossings = 0;
  for (const auto& polygon : polygons_) {
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const RegionPoint a = polygon[i];
      const RegionPoint b = polygon[(i + 1) % polygon.size()];
      const bool upward = a.y <= point.y && b.y > point.y;
      const bool downward = b.y <= point.y && a.y > point.y;
      if (!upward && !downward) continue;
      const double at = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (at <= point.x) continue;
      ++crossings;
      winding += upward ? 1 : -1;
    }
  }
  return rule_ == FillRule::kEvenOdd ? (crossings % 2) != 0 : winding != 0;
}

bool Region::IntersectsRect(double x0, double y0, double x1, double y1) const {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  const RegionPoint corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  for (const RegionPoint& corner : corners) {
    if (Contains(corner)) return true;
  }
  // No corner inside: the region reaches into the rectangle only where its boundary does.
  for (const auto& polygon : polygons_) {
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const RegionPoint a = polygon[i];
      const RegionPoint b = polygon[(i + 1) % polygon.size()];
      if (a.x >= x0 && a.x <= x1 && a.y >= y0 && a.y <= y1) return true;
      for (int k = 0; k < 4; ++k) {
        if (SegmentsMeet(a, b, corners[k], corners[(k + 1) % 4])) return true;
      }
    }
  }
  return false;
}

}  // namespace zel::pivra::platform
