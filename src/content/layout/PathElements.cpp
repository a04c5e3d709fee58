// The elements of a layout path: each line, rectangle and curve of the path analysed in page space.
#include "content/layout/PathElements.h"

#include <algorithm>
#include <cmath>

namespace zel::pivra::content {

// The larger of the two axis projections is used, not the true length: w = 2 under a 45-degree
// turn (a = b = 0.707) gives 1.41, while a quarter turn (a = 0, b = 1) still gives 2.
double TransformedWidth(double w, const ZELMatrix& m) {
  if (w < 0) return 0;
  return std::max(std::fabs(m.a * w), std::fabs(m.b * w));
}

// Truncating width * 100 makes the cut: 0.005 gives 0 and so becomes 1, while 0.02 gives 1 and
// stays as it is.
float WidthFloor(float width) { return std::trunc(double{width} * 100) == 0 ? 1.0f : width; }

namespace {

constexpr float kFilledRectMinSide = 12.0f;

float F(double value) { return static_cast<float>(value); }

std::uint32_t StyleOf(const ZELGraphicsState& state) {
  std::uint32_t style = state.dashCount > 0 ? kStyleDashed : 0;
  style |= state.lineCap == 0 ? kStyleCapButt : state.lineCap == 1 ? kStyleCapRound : kStyleCapOther;
  style |= state.lineJoin == 0 ? kStyleJoinMiter : state.lineJoin == 1 ? kStyleJoinRound : kStyleJoinOther;
  return style;
}

std::uint32_t PaintFlagOf(int mode) {
  if (mode == kModeFillEvenOdd) return kPaintFillEvenOdd;
  if (mode == kModeFill) return kPaintFill;
  if (mode == kModeStroke) return kPaintStroke;
  if (mode == kModeClip) return kPaintClip;
  if (mode == kModeClipEvenOdd) return kPaintClipEvenOdd;
  return 0;
}

// Holds references to the state and the matrix, so an instance must not outlive them;
// BuildPathElements passes a temporary that lasts through BuildElements.
struct Analysis {
  const ZELGraphicsState& state;
  const ZELMatrix& m;
  CZDOCRect bounds;  // R: the path's box within the page
  int mode = 0;

  // std::clamp needs ordered limits, so bounds must come with left <= right and bottom <= top.
  ZELPoint Clamp(ZELPoint p) const {
    return {std::clamp(p.x, double{bounds.left}, double{bounds.right}),
            std::clamp(p.y, double{bounds.bottom}, double{bounds.top})};
  }
  ZELPoint Map(ZELPoint p) const { return Clamp(m.Apply(p)); }
  float Width() const { return F(TransformedWidth(state.lineWidth, m)); }

  // Takes points in page space that are not clamped yet, unlike Rect and Curve, whose points have
  // gone through Map.
  bool Line(CZDOCPath& e, ZELPoint p, ZELPoint q) const {
    p = Clamp(p);
    q = Clamp(q);
    // Also drops a line that lies wholly beyond one corner: with bounds from 0 to 100, (-20, -5)
    // and (-3, -9) both clamp to (0, 0).
    if (p.x == q.x && p.y == q.y) return false;
    e.rect = bounds;
    e.color = e.strokeColor;
    e.style = StyleOf(state);
    const CZDOCRect t(F(p.x), F(p.y), F(q.x), F(q.y));
    const bool horizontal = std::fabs(t.top - t.bottom) <= std::fabs(t.right - t.left);
    e.paintFlags = PaintFlagOf(mode);
    const auto take = [&](const CZDOCRect& r) { e.x1 = r.left, e.y1 = r.top, e.x2 = r.right, e.y2 = r.bottom; };
    // Dashes are tested first, so a dashed line stays general even when it runs along an axis.
    if (state.dashCount > 0) {
      e.pathType = kPathGeneral;
      e.width = Width();
      take(t);
    } else if (mode != kModeStroke) {
      take(t);
      e.pathType = kPathGeneral;
      if (mode == kModeFillEvenOdd)
        e.width = Width();
      else
        e.rect = t;
    } else {
      e.width = Width();
      if (p.x != q.x && p.y != q.y) {
        take(t);
        e.pathType = kPathGeneral;
      } else {
        CZDOCRect n = t;
        n.NormalizeRect();
        take(n);
        if (e.x1 < bounds.left || e.x1 > bounds.right || e.y1 < bounds.bottom || e.y1 > bounds.top) return false;
        if (horizontal) {
          e.x1 = std::max(e.x1, bounds.left);
          e.x2 = std::min(e.x2, bounds.right);
        } else {
          e.y1 = std::min(e.y1, bounds.top);
          e.y2 = std::max(e.y2, bounds.bottom);
        }
        e.pathType = kPathAxisLine;
        // The box is the line widened by half its width to each side: from (10, 50) to (90, 50) at
        // width 4 it has left 10, top 52, right 90 and bottom 48.
        const float half = e.width / 2;
        e.rect = horizontal ? CZDOCRect(e.x1, e.y1 + half, e.x2, e.y1 - half)
                            : CZDOCRect(e.x1 - half, e.y1, e.x1 + half, e.y2);
      }
    }
    e.width = WidthFloor(e.width);
    return true;
  }

  bool Rect(CZDOCPath& e, const ZELPoint (&c)[4]) const {
    if (state.dashCount > 0) e.style |= kStyleDashed;
    // Under an upright matrix the side from c[0] to c[1] is level, which is the backward case; a
    // quarter turn makes it vertical, which is the forward one. Corners that are still slanted
    // after clamping meet neither and make no element.
    const bool forward = c[1].x == c[0].x && c[3].y == c[0].y && c[3].x == c[2].x && c[1].y == c[2].y;
    const bool backward = c[3].x == c[0].x && c[1].y == c[0].y && c[1].x == c[2].x && c[3].y == c[2].y;
    if (!forward && !backward) return false;
    CZDOCRect t(F(c[0].x), F(c[0].y), F(c[2].x), F(c[2].y));
    t.NormalizeRect();
    if (t.IsRectEmpty()) return false;
    CZDOCRect within;
    e.rect = within.IntersectRect(t, bounds) ? within : bounds;
    e.color = e.fillColor;
    switch (mode) {
      case kModeFillEvenOdd:
        e.paintFlags = kPaintFillEvenOdd;
        e.pathType = kPathGeneral;
        return true;
      case kModeClip:
      case kModeClipEvenOdd:
        e.paintFlags = PaintFlagOf(mode);
        e.pathType = kPathGeneral;
        return true;
      case kModeFill:
        e.paintFlags = kPaintFill;
        // One side under 12 is enough to make it general: 200 by 8 is kPathGeneral, 200 by 12 is
        // kPathFilledRect.
        e.pathType = std::min(t.Width(), t.Height()) >= kFilledRectMinSide ? kPathFilledRect : kPathGeneral;
        return true;
      case kModeStroke:
        e.pathType = kPathStrokedRect;
        e.paintFlags = kPaintStroke;
        e.width = Width();
        return true;
      default:
        return false;
    }
  }

  // The points arrive clamped, and a Bezier curve stays within the convex hull of its control
  // points, so it cannot leave bounds. No curve is turned down, not even one shrunk to a point.
  bool Curve(CZDOCPath& e, const ZELPoint (&c)[4]) const {
    if (state.dashCount > 0) e.style |= kStyleDashed;
    e.pathType = kPathGeneral;
    e.width = Width();
    e.x1 = F(c[0].x), e.y1 = F(c[0].y), e.x2 = F(c[3].x), e.y2 = F(c[3].y);
    e.c1x = F(c[1].x), e.c1y = F(c[1].y), e.c2x = F(c[2].x), e.c2y = F(c[2].y);
    e.paintFlags = PaintFlagOf(mode);
    e.width = WidthFloor(e.width);
    return true;
  }
};

// Builds the elements of the layout path; returns whether one of them is a general one, and sets adjacent
// when the path holds rectangles one after another.
bool BuildElements(const ZELPath& path, const Analysis& analysis, CZDOCPath& out, bool& adjacent) {
  bool general = false;
  // Kept in the path's own space and mapped at each use, since a rectangle's or curve's points are
  // mapped from there too.
  ZELPoint current;
  const auto& segments = path.segments;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const PathSegment& s = segments[i];
    CZDOCPath e;
    // Line and Rect pick e.color from these two, so the caller must have set the colours of out
    // before the call.
    e.fillColor = out.fillColor;
    e.strokeColor = out.strokeColor;
    bool made = false;
    switch (s.type) {
      case SegmentType::kMove:
        current = s.end;
        continue;
      case SegmentType::kLine:
        e.segmentKind = kSegmentLine;
        made = analysis.Line(e, analysis.m.Apply(current), analysis.m.Apply(s.end));
        current = s.end;
        break;
      case SegmentType::kRect: {
        const double x = s.end.x, y = s.end.y;
        const ZELPoint c[4] = {analysis.Map({x, y}), analysis.Map({x + s.width, y}),
                               analysis.Map({x + s.width, y + s.height}), analysis.Map({x, y + s.height})};
        current = {x, y + s.height};
        e.segmentKind = kSegmentRect;
        // Reads the segment types alone, before the analysis, so a rectangle that Rect then turns
        // down still counts as a neighbour.
        if (i + 1 < segments.size()) adjacent = segments[i + 1].type == SegmentType::kRect;
        if (i > 0 && segments[i - 1].type == SegmentType::kRect) adjacent = true;
        made = analysis.Rect(e, c);
        break;
      }
      case SegmentType::kCurve: {
        const ZELPoint c[4] = {analysis.Map(current), analysis.Map(s.c1), analysis.Map(s.c2), analysis.Map(s.end)};
        current = s.end;
        e.segmentKind = kSegmentCurve;
        made = analysis.Curve(e, c);
        break;
      }
    }
    // A rejected segment adds no element and no flags, yet current has already moved on.
    if (!made) continue;
    out.paintFlags |= e.paintFlags;
    general = general || e.pathType == kPathGeneral;
    out.elements.push_back(std::move(e));
  }
  return general;
}

}  // namespace

bool BuildPathElements(const ZELPath& path, const ZELGraphicsState& state, const ZELMatrix& m, const CZDOCRect& bounds,
                       CZDOCPath& out, bool& adjacent) {
  return BuildElements(path, Analysis{state, m, bounds, path.mode}, out, adjacent);
}

}  // namespace zel::pivra::content
