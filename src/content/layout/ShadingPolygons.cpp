/*
 * Cuts function, axial and radial shadings into polygons of one colour and sends them to the
 * emitter. Instead of using a fixed grid, each routine halves its range until the colours compared
 * differ by no more than kTolerance or a limit is met, so even areas cost few polygons. Function
 * patches go through the shading's own matrix; axial bands and radial rings are worked out in
 * device space, so those two first reset the emitter's matrix. Each loop asks the emitter whether
 * it is Done, which ends the work once the page accepts no more paths.
 */
#include "content/layout/ShadingPolygons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/graphics/ZELShading.h"

namespace zel::pivra::content {

namespace {

using Color = std::array<double, kMaxColorComponents>;

constexpr double kTolerance = 1.0 / 256;
constexpr int kMaxPatchDepth = 6;
constexpr int kBands = 256;
constexpr double kFlatness = 0.1;
constexpr int kMinCirclePoints = 3;
constexpr int kMaxCirclePoints = 200;
constexpr double kExtendLimit = 20;

Color ColorAt(const ZELShading& shading, double x, double y = 0) {
  Color color{};
  const double in[2] = {x, y};
  shading.GetColor(in, color.data());
  return color;
}

Color Mean(const Color& a, const Color& b) {
  Color mean{};
  for (std::size_t i = 0; i < mean.size(); ++i) mean[i] = (a[i] + b[i]) * 0.5;
  return mean;
}

struct Patch {
  double x0, y0, x1, y1;
  Color c[4];  // at (x0, y0), (x0, y1), (x1, y0), (x1, y1)
  int depth;
};

}  // namespace

// The difference is taken per component, and only the first entries, as many as components says,
// count; a difference of exactly 1/256 is still alike.
bool ColorsAlike(const double* a, const double* b, int components) {
  for (int i = 0; i < components; ++i) {
    if (std::fabs(a[i] - b[i]) > kTolerance) return false;
  }
  return true;
}

void FillFunctionShading(const ZELShading& s, ShadingEmitter& emitter) {
  const int n = s.Components();
  const double x0 = s.domain[0], x1 = s.domain[1], y0 = s.domain[2], y1 = s.domain[3];
  // Depth first, in the order of the quarters, on a stack of fixed depth instead of recursion.
  std::vector<Patch> stack;
  stack.push_back(
      {x0, y0, x1, y1, {ColorAt(s, x0, y0), ColorAt(s, x0, y1), ColorAt(s, x1, y0), ColorAt(s, x1, y1)}, 0});
  while (!stack.empty() && !emitter.Done()) {
    const Patch p = stack.back();
    stack.pop_back();
    bool alike = true;
    // Corners are compared round the ring 0-1, 1-2, 2-3, 3-0, and two of these pairs are
    // diagonals.
    for (int k = 0; k < 4 && alike; ++k) alike = ColorsAlike(p.c[k].data(), p.c[(k + 1) % 4].data(), n);
    const double xm = (p.x0 + p.x1) * 0.5, ym = (p.y0 + p.y1) * 0.5;
    // The whole domain is split at least once, since four equal corners can hide a change inside;
    // at depth 6 a patch spans 1/64 of each side, which caps the count at 4096.
    if ((alike && p.depth > 0) || p.depth == kMaxPatchDepth) {
      const Color color = ColorAt(s, xm, ym);
      const ZELMatrix& m = s.matrix;
      const ZELPoint quad[4] = {m.Apply(p.x0, p.y0), m.Apply(p.x1, p.y0), m.Apply(p.x1, p.y1), m.Apply(p.x0, p.y1)};
      const std::span<const ZELPoint> figures[1] = {quad};
      emitter.Emit(figures, color.data());
      continue;
    }
    const Color cl = ColorAt(s, p.x0, ym), cr = ColorAt(s, p.x1, ym), cb = ColorAt(s, xm, p.y0),
                ct = ColorAt(s, xm, p.y1), cm = ColorAt(s, xm, ym);
    const int d = p.depth + 1;
    // Pushed in reverse so that they are filled in order.
    stack.push_back({xm, ym, p.x1, p.y1, {cm, ct, cr, p.c[3]}, d});
    stack.push_back({xm, p.y0, p.x1, ym, {cb, cm, p.c[2], cr}, d});
    stack.push_back({p.x0, ym, xm, p.y1, {cl, p.c[1], cm, ct}, d});
    stack.push_back({p.x0, p.y0, xm, ym, {p.c[0], cl, cb, cm}, d});
  }
}

void FillAxialShading(const ZELShading& s, const ZELRect& bounds, const ZELMatrix& ctm, ShadingEmitter& emitter) {
  const int n = s.Components();
  emitter.SetMatrix({});
  ZELRect r = bounds;
  if (s.hasBBox) {
    ZELRect b = ZELRect{s.bbox[0], s.bbox[1], s.bbox[2], s.bbox[3]}.Transform(ctm);
    b.Normalize();
    r = {static_cast<float>(std::max(b.left, bounds.left)), static_cast<float>(std::min(b.top, bounds.top)),
         static_cast<float>(std::min(b.right, bounds.right)), static_cast<float>(std::max(b.bottom, bounds.bottom))};
    if (r.right < r.left || r.bottom > r.top) r = {};
  }
  const ZELPoint p0 = ctm.Apply(s.coords[0], s.coords[1]), p1 = ctm.Apply(s.coords[2], s.coords[3]);
  const double dx = p1.x - p0.x, dy = p1.y - p0.y;
  // An axis of no length has no direction to shade along.
  if (dx == 0 && dy == 0) return;
  const double mul = 1 / (dx * dx + dy * dy);
  // The place along the axis, 0 at p0 and 1 at p1: on an axis from (0, 0) to (100, 0), x = 150
  // gives 1.5.
  const auto param = [&](double x, double y) { return ((x - p0.x) * dx + (y - p0.y) * dy) * mul; };
  const double corners[4] = {param(r.left, r.top), param(r.right, r.top), param(r.left, r.bottom),
                             param(r.right, r.bottom)};
  double tMin = *std::min_element(corners, corners + 4), tMax = *std::max_element(corners, corners + 4);
  if (tMin < 0 && !s.extend0) tMin = 0;
  if (tMax > 1 && !s.extend1) tMax = 1;
  const auto colorOf = [&](double t) { return ColorAt(s, t < 0 ? s.t0 : t > 1 ? s.t1 : s.t0 + (s.t1 - s.t0) * t); };
  const auto edge = [&](double t, ZELPoint& a, ZELPoint& b) {
    const double tx = p0.x + t * dx, ty = p0.y + t * dy;
    double sMin, sMax;
    if (dx == 0) {
      sMin = -(r.left - tx) / dy, sMax = -(r.right - tx) / dy;
    } else if (dy == 0) {
      sMin = (r.top - ty) / dx, sMax = (r.bottom - ty) / dx;
    } else {
      // s runs along the line across the axis; the four values are where that line meets the lines
      // of the box's sides, and the middle two bound the part inside.
      double v[4] = {(r.top - ty) / dx, (r.bottom - ty) / dx, -(r.left - tx) / dy, -(r.right - tx) / dy};
      std::sort(v, v + 4);
      sMin = v[1], sMax = v[2];
    }
    // A fixed order keeps a and b on the same sides from band to band, so the quad does not cross
    // itself.
    if (sMin > sMax) std::swap(sMin, sMax);
    a = {tx - sMin * dy, ty + sMin * dx};
    b = {tx - sMax * dy, ty + sMax * dx};
  };
  // next chains the band edges placed so far and ta holds their parameters. Halving 0 to 256 puts
  // 128 in the chain, then 64, and after the first band the walk takes up the edges already there.
  std::array<double, kBands + 1> ta{};
  std::array<int, kBands + 1> next{};
  ta[0] = tMin, ta[kBands] = tMax, next[0] = kBands;
  Color color0 = colorOf(tMin), color1 = color0;
  ZELPoint a0, b0, a1, b1;
  edge(tMin, a0, b0);
  for (int i = 0; i < kBands && !emitter.Done();) {
    int j = next[static_cast<std::size_t>(i)];
    while (j > i + 1) {
      color1 = colorOf(ta[static_cast<std::size_t>(j)]);
      if (ColorsAlike(color1.data(), color0.data(), n)) break;
      const int k = (i + j) / 2;
      ta[static_cast<std::size_t>(k)] = 0.5 * (ta[static_cast<std::size_t>(i)] + ta[static_cast<std::size_t>(j)]);
      next[static_cast<std::size_t>(i)] = k;
      next[static_cast<std::size_t>(k)] = j;
      j = k;
    }
    const Color band = Mean(color0, color1);
    edge(ta[static_cast<std::size_t>(j)], a1, b1);
    const ZELPoint quad[4] = {a0, b0, b1, a1};
    const std::span<const ZELPoint> figures[1] = {quad};
    emitter.Emit(figures, band.data());
    a0 = a1, b0 = b1, color0 = color1;
    i = next[static_cast<std::size_t>(i)];
  }
}

void FillRadialShading(const ZELShading& s, const ZELRect& bounds, const ZELMatrix& ctm, ShadingEmitter& emitter) {
  const int n = s.Components();
  emitter.SetMatrix({});
  const ZELPoint c0 = ctm.Apply(s.coords[0], s.coords[1]), c1 = ctm.Apply(s.coords[3], s.coords[4]);
  const double r0 = std::fabs(ctm.a * s.coords[2]), r1 = std::fabs(ctm.a * s.coords[5]);
  const double diagonal = std::hypot(bounds.right - bounds.left, bounds.top - bounds.bottom);
  double sMin = 0, sMax = 1;
  if (s.extend0 && r0 != r1) {
    if (r0 < r1) {
      // The radius reaches 0 here: r0 = 10 and r1 = 30 give -0.5, and 10 - 0.5 * 20 = 0.
      sMin = -r0 / (r1 - r0);
    } else {
      // Growing backwards, the circle goes on until its radius equals the box's diagonal: r0 = 30,
      // r1 = 10 and a diagonal of 100 give -3.5. The clamp stops nearly equal radii from giving a
      // huge range.
      sMin = std::clamp((diagonal - r0) / (r1 - r0), -kExtendLimit, 0.0);
    }
  }
  if (s.extend1) {
    if (r1 < r0) sMax = -r0 / (r1 - r0);
    if (r1 > r0) sMax = std::clamp((diagonal - r0) / (r1 - r0), 1.0, kExtendLimit);
  }
  const double m = std::max({std::fabs(ctm.a), std::fabs(ctm.b), std::fabs(ctm.c), std::fabs(ctm.d)});
  const double q = m * std::max(r0, r1);
  int points = kMinCirclePoints;
  if (q >= 1 && std::isfinite(q)) {
    // A chord may stray kFlatness from its circle: q = 50 gives acos(0.998) = 0.0633 and so 49
    // points. The test for q >= 1 keeps the argument at 0.9 or more.
    const double count = std::trunc(std::numbers::pi / std::acos(1 - kFlatness / q));
    points = static_cast<int>(std::clamp(count, double{kMinCirclePoints}, double{kMaxCirclePoints}));
  }
  const double dt = s.t1 - s.t0;
  const auto colorAt = [&](double v) {
    const double t = s.t0 + v * dt;
    return ColorAt(s, t < s.t0 ? s.t0 : t > s.t1 ? s.t1 : t);
  };
  std::vector<ZELPoint> ring(2 * static_cast<std::size_t>(points));
  const auto circle = [&](double v, ZELPoint* out) {
    const double x = c0.x + v * (c1.x - c0.x), y = c0.y + v * (c1.y - c0.y), radius = r0 + v * (r1 - r0);
    for (int k = 0; k < points; ++k) {
      const double angle = 2 * std::numbers::pi * k / points;
      out[k] = {x + radius * std::cos(angle), y + radius * std::sin(angle)};
    }
  };
  int ia = 0;
  double sa = sMin;
  Color colorA = colorAt(sa);
  for (; ia < kBands && !emitter.Done();) {
    int ib = kBands;
    double sb = sMax;
    Color colorB = colorAt(sb);
    // Halves towards ia and stops at the latest one step beyond it, so each round moves ahead;
    // when the colours agree at once, one ring covers the rest.
    while (ib - ia > 1 && !ColorsAlike(colorB.data(), colorA.data(), n)) {
      ib = (ia + ib) / 2;
      sb = sMin + (ib / double{kBands}) * (sMax - sMin);
      colorB = colorAt(sb);
    }
    circle(sa, ring.data());
    circle(sb, ring.data() + points);
    const std::span<const ZELPoint> all(ring);
    const std::span<const ZELPoint> figures[2] = {all.first(static_cast<std::size_t>(points)),
                                                  all.last(static_cast<std::size_t>(points))};
    const Color mean = Mean(colorA, colorB);
    emitter.Emit(figures, mean.data());
    // The end of one ring starts the next, so no gap opens between them and its colour is not
    // sampled again.
    ia = ib, sa = sb, colorA = colorB;
  }
}

}  // namespace zel::pivra::content
