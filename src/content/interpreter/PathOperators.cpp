// Path construction, painting and clipping (ISO 32000-1, 8.5), and the line style: each painted path goes
// to the layout once per fill and once per stroke.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "content/interpreter/Resources.h"
#include "content/interpreter/ZELContents.h"
#include "content/layout/PageLayoutContext.h"
#include "content/layout/PathAnalysis.h"
#include "content/layout/ShadingFill.h"
#include "objects/ZosLexer.h"

namespace zel::pivra::content {

namespace {

// Collects segments in path_ as construction operators arrive and passes the path to the layout
// when a painting operator ends it. PathOperator grows the box along with the segments; Paint and
// FillOrPattern set the mode and send the path on, and the operator clears it only after its last
// pass. W and W* just mark the mode, which EndPath reads to turn the path into the clip.
// SaveWithClip and RestoreWithClip keep the context's clip regions in step with the saved graphics
// states.
constexpr int kMaxDashEntries = 10;

// The box must already hold a point of the path: growing the zero box of a cleared path would pull
// in the origin.
void Extend(ZELRect& box, ZELPoint p) {
  box.left = std::min(box.left, p.x);
  box.right = std::max(box.right, p.x);
  box.bottom = std::min(box.bottom, p.y);
  box.top = std::max(box.top, p.y);
}

// The fields stay double but carry float-rounded values, so 0.1 becomes about 0.1000000015. Extend
// does not round.
ZELRect Single(const ZELRect& r) {
  return {static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right),
          static_cast<float>(r.bottom)};
}

// The box with r added, in single precision.
void Unite(ZELPath& path, ZELRect r) {
  // A rectangle may have a negative size: 10 10 -5 20 re arrives as left 10, top 10, right 5,
  // bottom 30 and becomes 5, 30, 10, 10.
  r.Normalize();
  path.box = Single({std::min(path.box.left, r.left), std::max(path.box.top, r.top), std::max(path.box.right, r.right),
                     std::min(path.box.bottom, r.bottom)});
}

// A rectangle on a path whose box has no area yet replaces the box: a lone point or a flat line before it
// does not count.
void UniteRect(ZELPath& path, ZELRect r) {
  if (path.box.IsEmpty()) {
    r.Normalize();
    path.box = Single(r);
    return;
  }
  Unite(path, r);
}

// Seeded from the first point, so the list must not be empty.
ZELRect BoxOf(std::initializer_list<ZELPoint> points) {
  ZELRect box{points.begin()->x, points.begin()->y, points.begin()->x, points.begin()->y};
  for (const ZELPoint& p : points) Extend(box, p);
  return box;
}

}  // namespace

// NOLINTNEXTLINE(misc-no-recursion): one level: s and b close the path first
bool ZELContents::PathOperator(ContentOperator op) {
  using Op = ContentOperator;
  // Each case checks n before it reads, because Number counts back from the end of the stack. An
  // operator with too few operands is ignored but still counts as handled, so the result is true.
  const std::size_t n = operands_.Size();
  const auto at = [&](std::size_t count, std::size_t i) { return operands_.Number(count, i); };
  auto& segs = path_.segments;
  switch (op) {
    case Op::km:
      if (n < 2) break;
      path_.start = {at(2, 0), at(2, 1)};
      segs.push_back(PathSegment::Move(path_.start));
      // A box that is a single point, as after Clear or a lone earlier move, is replaced: 5 5 m on
      // a cleared path gives a box at (5, 5), not one from 0 to 5.
      if (path_.box.left == path_.box.right && path_.box.top == path_.box.bottom)
        path_.box = {path_.start.x, path_.start.y, path_.start.x, path_.start.y};
      else
        Extend(path_.box, path_.start);
      break;
    case Op::kl:
      if (n < 2) break;
      segs.push_back(PathSegment::Line({at(2, 0), at(2, 1)}));
      Extend(path_.box, segs.back().end);
      break;
    case Op::kc:
      if (n < 6) break;
      segs.push_back(PathSegment::Curve({at(6, 0), at(6, 1)}, {at(6, 2), at(6, 3)}, {at(6, 4), at(6, 5)}));
      // A Bézier curve lies within the hull of its end and control points, so this box holds it
      // but can be larger than the curve.
      Unite(path_, BoxOf({segs.back().c1, segs.back().c2, segs.back().end}));
      break;
    case Op::kv:
      // v takes the current point as its first control point, so it needs an earlier segment;
      // after a rectangle that point is the one EndPoint gives.
      if (n < 4 || segs.empty()) break;
      segs.push_back(PathSegment::Curve(segs.back().EndPoint(), {at(4, 0), at(4, 1)}, {at(4, 2), at(4, 3)}));
      Unite(path_, BoxOf({segs.back().c2, segs.back().end}));
      break;
    case Op::ky:
      if (n < 4 || segs.empty()) break;
      segs.push_back(PathSegment::Curve({at(4, 0), at(4, 1)}, {at(4, 2), at(4, 3)}, {at(4, 2), at(4, 3)}));
      Unite(path_, BoxOf({segs.back().c1, segs.back().end}));
      break;
    case Op::kh:
      // A lone rectangle is already closed, and re does not set path_.start, so a closing line
      // would run to an unrelated point.
      if (!segs.empty() && !(segs.size() == 1 && segs[0].type == SegmentType::kRect))
        segs.push_back(PathSegment::Line(path_.start));
      break;
    case Op::kre:
      if (n < 4) break;
      segs.push_back(PathSegment::Rect(at(4, 0), at(4, 1), at(4, 2), at(4, 3)));
      UniteRect(path_, {at(4, 0), at(4, 1), at(4, 0) + at(4, 2), at(4, 1) + at(4, 3)});
      break;
    case Op::kn:
      EndPath();
      break;
    case Op::kS:
    case Op::ks:
      if (op == Op::ks) PathOperator(Op::kh);
      Paint(kModeStroke);
      path_.Clear();
      break;
    case Op::kf:
    case Op::kF:
    case Op::kfStar:
      FillOrPattern(op == Op::kfStar ? kModeFillEvenOdd : kModeFill);
      path_.Clear();
      break;
    case Op::kB:
    case Op::kBStar:
    case Op::kb:
    case Op::kbStar:
      if (op == Op::kb || op == Op::kbStar) PathOperator(Op::kh);
      // Fill and stroke are two passes over the same segments, so the path is cleared only after
      // both. For b* that is h, a pass with mode 16, then one with mode 4.
      FillOrPattern(op == Op::kB || op == Op::kb ? kModeFill : kModeFillEvenOdd);
      Paint(kModeStroke);
      path_.Clear();
      break;
    case Op::kW:
      path_.mode = kModeClip;
      break;
    case Op::kWStar:
      path_.mode = kModeClipEvenOdd;
      break;
    case Op::kw:
      if (n >= 1) gstate_.lineWidth = operands_.FromEnd(0).number;
      break;
    case Op::kJ:
    case Op::kj:
      if (n >= 1) {
        const double number = operands_.FromEnd(0).number;
        // Converting a NaN or an out-of-range double to int is undefined, hence the check and the
        // clamp: 1e20 gives 1000000.
        const int value = std::isfinite(number) ? static_cast<int>(std::clamp(number, -1e6, 1e6)) : 0;
        (op == Op::kJ ? gstate_.lineCap : gstate_.lineJoin) = value;
      }
      break;
    case Op::kd:
      SetDash();
      break;
    case Op::ksh:
      PaintShading();
      break;
    default:
      return false;
  }
  return true;
}

void ZELContents::Paint(int mode) {
  path_.mode = mode;
  PathToRegion(path_, gstate_, context_);
}

void ZELContents::FillOrPattern(int mode) {
  path_.mode = mode;
  // A pattern fill never falls back to the plain fill below: if the context takes no paths or the
  // path is empty, nothing is painted. A null space counts as a plain colour.
  if (gstate_.fillColorSpace && gstate_.fillColorSpace->GetMode() == ColorSpaceMode::kPattern) {
    // A pattern fill is cut into polygons only when they can still become layout paths.
    if (context_.AcceptsPaths() && !path_.segments.empty())
      DoShadingPatternFill(gstate_.fillPattern, path_, gstate_, context_);
    return;
  }
  PathToRegion(path_, gstate_, context_);
}

void ZELContents::EndPath() {
  if (path_.mode != kModeClip && path_.mode != kModeClipEvenOdd) {
    path_.mode = kModeEnd;
    PathToRegion(path_, gstate_, context_);
    path_.Clear();
    return;
  }
  // Read before clipPath is replaced below. The flag set from it marks a clip that had none before
  // it, and RestoreWithClip looks at that flag.
  const bool hadClip = gstate_.clipPath && !gstate_.clipPath->segments.empty();
  // A copy, because path_ is reused for the next path while saved states may share the clip. Its
  // flag has to be set before it is stored as const.
  auto clip = std::make_shared<ZELPath>(path_);
  if (!hadClip) clip->stateFlag = 1;
  PathToRegion(*clip, gstate_, context_);
  gstate_.clipPath = std::move(clip);
  // Clear keeps the state flag, so it is reset by hand.
  path_.stateFlag = 0;
  gstate_.noClipFlag = 0;
  path_.Clear();
}

void ZELContents::SaveWithClip() {
  const std::size_t before = saved_.size();
  SaveState();
  // A save beyond the bound is only counted, and so is its clip.
  if (saved_.size() > before) PushClipRegion(context_);
}

void ZELContents::RestoreWithClip() {
  // Worked out before RestoreState runs; only a restore that matches a stored state, not a merely
  // counted save, may pop a clip region.
  const bool restored = !saved_.empty() && unsavedPushes_ == 0;
  RestoreState();
  if (!restored) return;
  const ZELPath* clip = gstate_.clipPath.get();
  if (!clip || clip->stateFlag == 0) gstate_.noClipFlag = 0;
  PopClipRegion(clip, context_);
  // No clip and a clip without segments are treated alike; both flags stay set until EndPath next
  // installs a clip, unless a later restore changes them.
  if (!clip || clip->segments.empty()) {
    path_.stateFlag = 1;
    gstate_.noClipFlag = 1;
  }
}

void ZELContents::SetDash() {
  if (operands_.Size() < 2) return;
  const std::string_view text = operands_.FromEnd(1).text;
  // Reset before the checks, so an empty array or an operand of another kind means no dashes. Only
  // the number of entries is kept, not their lengths or the phase: [3 2] 0 d gives 2.
  gstate_.dashCount = 0;
  if (operands_.FromEnd(1).kind != OperandKind::kArray || text.size() < 3) return;
  std::string_view rest = text.substr(1, text.size() - 2);
  for (int i = 0; i < kMaxDashEntries; ++i) {
    while (!rest.empty() && objects::lexer::IsWhitespace(static_cast<unsigned char>(rest.front())))
      rest.remove_prefix(1);
    // std::from_chars rejects a leading plus sign, which PDF numbers may have.
    if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // The end of the array also stops the loop here, since an empty range is an error to
    // from_chars.
    if (error != std::errc()) break;
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    ++gstate_.dashCount;
  }
}

void ZELContents::PaintShading() {
  if (operands_.Size() < 1 || !context_.AcceptsPaths()) return;
  std::string scratch;
  const objects::ZosHandle shading = owner_->Shading(OperandName(operands_.FromEnd(0), scratch));
  // No shading came back for this name, so the operator paints nothing.
  if (shading.Type() == objects::ZosObjType::kNone) return;
  FillShadingResource(shading, path_, gstate_, context_);
}

}  // namespace zel::pivra::content
