/*
 * Computes sizes, overlaps, intersections and rotations from the four stored edges. Contains and
 * OverlapsBy both let IntersectRect fill a scratch rectangle and then compare that result with the
 * other rectangle. IntersectRect expects ordered edges, so a rectangle whose edges may be swapped
 * has to go through NormalizeRect first.
 */
#include "processor/core/CZDOCRect.h"

#include <algorithm>
#include <cmath>

namespace zel::pivra::processor {
namespace {

float Rounded(double value) { return static_cast<float>(value); }

// Cosines and sines of whole quarter turns come out a little off; snapping them makes those turns exact.
float Snapped(float value) {
  // At 90 degrees the rounded pi gives a cosine of about 0.0000013, which becomes 0 here.
  if (value > -0.001 && value < 0.001) return 0;
  if (value > -1.001 && value < -0.999) return -1;
  if (value > 0.999 && value < 1.001) return 1;
  return value;
}

struct Point {
  float x;
  float y;
};

Point Turned(float x, float y, float cosine, float sine) {
  return {Rounded(double{x} * cosine - double{y} * sine), Rounded(double{x} * sine + double{y} * cosine)};
}

}  // namespace

void CZDOCRect::SetRect(float leftEdge, float topEdge, float rightEdge, float bottomEdge) {
  left = leftEdge;
  top = topEdge;
  right = rightEdge;
  bottom = bottomEdge;
}

void CZDOCRect::OffsetRect(float dx, float dy) {
  SetRect(Rounded(double{left} + dx), Rounded(double{top} + dy), Rounded(double{right} + dx),
          Rounded(double{bottom} + dy));
}

// The absolute value makes swapped edges count too: left 10 and right 4 give a width of 6.
float CZDOCRect::Width() const { return Rounded(std::fabs(double{right} - left)); }
float CZDOCRect::Height() const { return Rounded(std::fabs(double{bottom} - top)); }
float CZDOCRect::Area() const { return Rounded(std::fabs(double{Width()} * Height())); }

bool CZDOCRect::IsRectEmpty() const { return Height() == 0 || Width() == 0; }

bool CZDOCRect::EqualRect(const CZDOCRect& other) const {
  return left == other.left && right == other.right && top == other.top && bottom == other.bottom;
}

bool CZDOCRect::OverlapsX(const CZDOCRect* other) const {
  // The shared stretch runs from the larger left to the smaller right: 0 to 10 and 6 to 20 share
  // 10 - 6 = 4.
  return other != nullptr && double{std::min(right, other->right)} - std::max(left, other->left) > 0;
}

bool CZDOCRect::OverlapsY(const CZDOCRect* other) const {
  return other != nullptr && double{std::min(top, other->top)} - std::max(bottom, other->bottom) > 0;
}

bool CZDOCRect::Contains(const CZDOCRect& other) const {
  CZDOCRect common;
  // The intersection equals other only if no edge of it was cut off.
  return common.IntersectRect(*this, other) && common.EqualRect(other);
}

bool CZDOCRect::OverlapsBy(const CZDOCRect& other, float fraction) const {
  const float otherArea = other.Area();
  // Keeps the division below from having a zero divisor.
  if (otherArea == 0) return false;
  CZDOCRect common;
  common.IntersectRect(*this, other);
  return double{common.Area()} / otherArea > fraction;
}

void CZDOCRect::NormalizeRect() {
  SetRect(std::min(left, right), std::max(top, bottom), std::max(left, right), std::min(top, bottom));
}

bool CZDOCRect::IntersectRect(const CZDOCRect& a, const CZDOCRect& b) {
  // All four arguments are computed before SetRect stores any edge, which is what lets a or b be
  // this rectangle.
  SetRect(std::max(a.left, b.left), std::min(a.top, b.top), std::min(a.right, b.right), std::max(a.bottom, b.bottom));
  // Strict comparisons let a result of zero width or height keep its edges.
  if (right < left || bottom > top) SetRectEmpty();
  return !IsRectEmpty();
}

void CZDOCRect::Rotate(float angle) {
  if (angle == 0) return;
  constexpr float kPi = 3.14159f;
  const float radians = Rounded(double{angle} * kPi / 180);
  const float cosine = Snapped(Rounded(std::cos(double{radians})));
  const float sine = Snapped(Rounded(std::sin(double{radians})));
  const Point first = Turned(left, top, cosine, sine);
  // Turning left 0, top 10, right 20, bottom 0 by 90 degrees gives the points (-10, 0) and (0,
  // 20), so the result is left -10, top 20, right 0, bottom 0.
  const Point second = Turned(right, bottom, cosine, sine);
  SetRect(std::min(first.x, second.x), std::max(first.y, second.y), std::max(first.x, second.x),
          std::min(first.y, second.y));
}

}  // namespace zel::pivra::processor
