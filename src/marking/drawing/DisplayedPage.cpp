/*
 * Composes affine maps and works out, for each quarter turn, how large a page looks and which
 * matrix takes displayed coordinates back to page space. Callers place things as if the page were
 * upright and chain their matrix with toPage through Then.
 */
#include "marking/drawing/DisplayedPage.h"

namespace zel::pivra::marking {

Matrix Matrix::Then(const Matrix& next) const {
  return {a * next.a + b * next.c, a * next.b + b * next.d,          c * next.a + d * next.c,
          c * next.b + d * next.d, e * next.a + f * next.c + next.e, e * next.b + f * next.d + next.f};
}

std::string Matrix::Operands(std::string (*format)(double)) const {
  return format(a) + " " + format(b) + " " + format(c) + " " + format(d) + " " + format(e) + " " + format(f);
}

DisplayedPage GetDisplayedPage(const PageGeometry& page) {
  const processor::CZDOCRect& box = page.box;
  const double left = box.left, bottom = box.bottom, right = box.right, top = box.top;
  // A page is displayed turned clockwise by its rotation (ISO 32000-1, Table 30).
  switch (page.rotation) {
    case 90:
      // For a box 0 0 600 800 the displayed size is 800 x 600. Displayed (0, 0) goes to (600, 0)
      // and (800, 0) to (600, 800): the lower edge on screen is the page's right side.
      return {top - bottom, right - left, {0, 1, -1, 0, right, bottom}};
    case 180:
      return {right - left, top - bottom, {-1, 0, 0, -1, right, top}};
    case 270:
      return {top - bottom, right - left, {0, -1, 1, 0, left, top}};
    // A rotation other than 90, 180 or 270 counts as none.
    default:
      return {right - left, top - bottom, {1, 0, 0, 1, left, bottom}};
  }
}

}  // namespace zel::pivra::marking
