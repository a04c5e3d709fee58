// The page as a viewer shows it: its size after the page's rotation, and the map from its coordinates
// (origin at the displayed lower-left corner, y upward) to the page's own space.
#pragma once

#include <string>

#include "marking/MarkingFrame.h"

namespace zel::pivra::marking {

// [a b c d e f] of ISO 32000-1, 8.3.3: x' = a x + c y + e, y' = b x + d y + f.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  // This map followed by `next`.
  Matrix Then(const Matrix& next) const;
  // The six numbers by `format`, separated by blanks.
  std::string Operands(std::string (*format)(double)) const;
};

struct DisplayedPage {
  double width = 0;
  double height = 0;
  Matrix toPage;
};

DisplayedPage GetDisplayedPage(const PageGeometry& page);

}  // namespace zel::pivra::marking
