// The path being built by the content (ISO 32000-1, 8.5.2), in user space: its segments, the box that
// holds them and how the painting operator that ends it paints it.
#pragma once

#include <cstdint>
#include <vector>

#include "content/interpreter/Matrix.h"

namespace zel::pivra::content {

// Painting modes of a path; a painting operator sets one or two of them.
inline constexpr int kModeEnd = 1;
inline constexpr int kModeStroke = 4;
inline constexpr int kModeFill = 8;
inline constexpr int kModeFillEvenOdd = 16;
inline constexpr int kModeClip = 32;
inline constexpr int kModeClipEvenOdd = 64;

enum class SegmentType : std::uint8_t { kMove, kLine, kRect, kCurve };

struct PathSegment {
  SegmentType type = SegmentType::kMove;
  ZELPoint end;  // the end point; for a rectangle its origin
  ZELPoint c1;   // a curve's control points
  ZELPoint c2;
  double width = 0;  // a rectangle's size
  double height = 0;

  static PathSegment Move(ZELPoint p) { return Make(SegmentType::kMove, p); }
  static PathSegment Line(ZELPoint p) { return Make(SegmentType::kLine, p); }
  static PathSegment Curve(ZELPoint c1, ZELPoint c2, ZELPoint end) {
    PathSegment s = Make(SegmentType::kCurve, end);
    s.c1 = c1;
    s.c2 = c2;
    return s;
  }
  static PathSegment Rect(double x, double y, double w, double h) {
    PathSegment s = Make(SegmentType::kRect, {x, y});
    s.width = w;
    s.height = h;
    return s;
  }
  static PathSegment Make(SegmentType type, ZELPoint end) {
    PathSegment s;
    s.type = type;
    s.end = end;
    return s;
  }

  ZELPoint EndPoint() const { return type == SegmentType::kRect ? ZELPoint{end.x, end.y + height} : end; }
};

struct ZELPath {
  std::vector<PathSegment> segments;
  int mode = kModeEnd;
  ZELRect box;  // left, top, right, bottom of the user-space points
  std::uint8_t stateFlag = 0;
  ZELPoint start;  // the start of the current subpath

  // Empties the path and keeps its memory; the state flag stays.
  void Clear() {
    segments.clear();
    box = {};
    mode = kModeEnd;
  }
};

}  // namespace zel::pivra::content
