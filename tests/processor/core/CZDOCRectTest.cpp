/*
 * Runs a table of rectangle operations, each wrapped as a function that changes or measures one
 * CZDOCRect and returns a number. The single loop at the end applies the function to a copy of the
 * starting rectangle, then compares both the number and the rectangle left behind, so a query that
 * alters its operand fails as well. Coordinates are given as left, top, right, bottom with y
 * growing upwards, so a normalised rectangle has its top at or above its bottom.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include "processor/core/CZDOCRect.h"

namespace zel::pivra::processor {
namespace {

std::string Text(const CZDOCRect& rect) {
  std::ostringstream stream;
  stream << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
  return stream.str();
}

// An operation applied to a rectangle: a flag comes back as 1 or 0, a measure as itself, a change as 0.
using Operation = std::function<double(CZDOCRect&)>;

double Flag(bool value) { return value ? 1 : 0; }

Operation Normalised() {
  return [](CZDOCRect& rect) {
    rect.NormalizeRect();
    return 0.0;
  };
}
Operation Rotated(float angle) {
  return [angle](CZDOCRect& rect) {
    rect.Rotate(angle);
    return 0.0;
  };
}
Operation Offset(float dx, float dy) {
  return [dx, dy](CZDOCRect& rect) {
    rect.OffsetRect(dx, dy);
    return 0.0;
  };
}
Operation Emptied() {
  return [](CZDOCRect& rect) {
    rect.SetRectEmpty();
    return 0.0;
  };
}
// The other rectangle is captured by value because the operation runs long after this function has
// returned. The operator stores the intersection in its left operand and tells whether it has any
// area.
Operation IntersectedWith(CZDOCRect other) {
  return [other](CZDOCRect& rect) { return Flag(rect &= other); };
}
// This rectangle as the second operand, to show that it may be one of them.
Operation IntersectionOf(CZDOCRect first) {
  return [first](CZDOCRect& rect) { return Flag(rect.IntersectRect(first, rect)); };
}
Operation OverlapsXOf(CZDOCRect other) {
  return [other](CZDOCRect& rect) { return Flag(other.OverlapsX(&rect)); };
}
Operation OverlapsYOf(CZDOCRect other) {
  return [other](CZDOCRect& rect) { return Flag(other.OverlapsY(&rect)); };
}
// A null pointer counts as no overlap.
Operation OverlapsXOfNothing() {
  return [](CZDOCRect& rect) { return Flag(rect.OverlapsX(nullptr)); };
}
Operation OverlapsBy(CZDOCRect other, float fraction) {
  return [other, fraction](CZDOCRect& rect) { return Flag(rect.OverlapsBy(other, fraction)); };
}
Operation ContainsRect(CZDOCRect other) {
  return [other](CZDOCRect& rect) { return Flag(rect.Contains(other)); };
}
Operation IsEmpty() {
  return [](CZDOCRect& rect) { return Flag(rect.IsRectEmpty()); };
}
Operation AreaOf() {
  // Braces allow no narrowing, so this stops compiling if Area comes to return a type that double
  // cannot hold in full.
  return [](CZDOCRect& rect) { return double{rect.Area()}; };
}
Operation EqualToItself() {
  return [](CZDOCRect& rect) { return Flag(rect.EqualRect(rect)); };
}

// Intersections that merely touch keep their zero-width edge, while rectangles apart are set to
// zeros; both report 0. OverlapsBy compares the shared area with the other's area and wants
// strictly more than the fraction: 50 of 100 is not over 0.5, 60 of 100 is. Contains accepts
// shared edges but refuses an operand that is unnormalised or has no area.
TEST(CZDOCRect, FollowsItsRoundingAndComparisonRules) {
  const CZDOCRect unit(0, 10, 10, 0);
  const CZDOCRect base(0, 10, 20, 0);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Rotate turns the left-top and right-bottom corners anticlockwise about the origin and
  // normalises the result. By 90 degrees, (0, 10) goes to (-10, 0) and (20, 0) to (0, 20), which
  // gives {-10, 20, 0, 0}. By 30 degrees the top is about 10, although the corner (20, 10) would
  // reach 18.66. Angle 0 leaves even an unnormalised rectangle alone. In the offset case 16777216
  // is 2 to the 24th, where a float cannot take in a further 1.
  const struct {
    const char* name;
    CZDOCRect rect;
    Operation apply;
    CZDOCRect after;
    double result;
  } cases[] = {
      {"normalise", {10, 20, 0, 5}, Normalised(), {0, 20, 10, 5}, 0},
      {"intersect", unit, IntersectedWith({5, 20, 20, 5}), {5, 10, 10, 5}, 1},
      {"intersect into an operand", {5, 20, 20, 5}, IntersectionOf(unit), {5, 10, 10, 5}, 1},
      {"intersect at an edge", unit, IntersectedWith({10, 10, 20, 0}), {10, 10, 10, 0}, 0},
      {"intersect apart", unit, IntersectedWith({11, 10, 20, 0}), {0, 0, 0, 0}, 0},
      {"x touching", unit, OverlapsXOf({10, 10, 20, 0}), unit, 0},
      {"x overlapping", unit, OverlapsXOf({9, 10, 20, 0}), unit, 1},
      {"x of nothing", unit, OverlapsXOfNothing(), unit, 0},
      {"y touching", unit, OverlapsYOf({0, 20, 10, 10}), unit, 0},
      {"y overlapping", unit, OverlapsYOf({0, 20, 10, 9}), unit, 1},
      {"half exactly", {0, 10, 5, 0}, OverlapsBy(unit, 0.5f), {0, 10, 5, 0}, 0},
      {"over half", {0, 10, 6, 0}, OverlapsBy(unit, 0.5f), {0, 10, 6, 0}, 1},
      {"other without area", unit, OverlapsBy({0, 10, 0, 0}, 0), unit, 0},
      {"contains", unit, ContainsRect({2, 8, 8, 2}), unit, 1},
      {"contains itself", unit, ContainsRect(unit), unit, 1},
      {"unnormalised inside", unit, ContainsRect({8, 2, 2, 8}), unit, 0},
      {"no area inside", unit, ContainsRect({2, 8, 2, 2}), unit, 0},
      {"rotate 90", base, Rotated(90), {-10, 20, 0, 0}, 0},
      {"rotate 180", base, Rotated(180), {-20, 0, 0, -10}, 0},
      {"rotate -90", base, Rotated(-90), {0, 0, 10, -20}, 0},
      {"rotate 0", {3, 1, 2, 4}, Rotated(0), {3, 1, 2, 4}, 0},
      {"rotate 45", base, Rotated(45), {-7.07106352f, 14.142127f, 14.1421452f, 7.07107258f}, 0},
      {"rotate 30, two corners only", base, Rotated(30), {-4.99999619f, 9.99999237f, 17.3205128f, 8.66025639f}, 0},
      {"offset", {1, 2, 3, 4}, Offset(10, -1), {11, 1, 13, 3}, 0},
      {"offset rounds to float", {16777216, 0, 0, 0}, Offset(1, 0), {16777216, 0, 1, 0}, 0},
      {"set empty", unit, Emptied(), {}, 0},
      {"empty without width", {5, 5, 5, 9}, IsEmpty(), {5, 5, 5, 9}, 1},
      {"area unnormalised", {0, 0, 3, -2}, AreaOf(), {0, 0, 3, -2}, 6},
      {"not a number", {nan, 0, 0, 0}, EqualToItself(), {nan, 0, 0, 0}, 0},
  };
  for (const auto& test : cases) {
    CZDOCRect rect = test.rect;
    EXPECT_EQ(test.apply(rect), test.result) << test.name;
    // A NaN equals nothing, itself included, so EqualRect cannot confirm that case and its left
    // edge is tested separately.
    const bool same = rect.EqualRect(test.after) || (std::isnan(test.after.left) && std::isnan(rect.left));
    EXPECT_TRUE(same) << test.name << ": " << Text(rect) << " instead of " << Text(test.after);
  }
}

}  // namespace
}  // namespace zel::pivra::processor
