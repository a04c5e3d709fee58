/*
 * Computes one text matrix per line, in the order of the widths, so that the caller can pair
 * matrix k with string k. Each line is first centred on the page and turned about that centre,
 * then stepped down the turned block and along its baseline. Last, all lines move by the same
 * amount towards the chosen edges, along the page's own axes.
 */
#include "marking/watermarks/WatermarkLayout.h"

#include <algorithm>
#include <cmath>

namespace zel::pivra::marking {

namespace {

using processor::prnWmarkAlignment;
using processor::prnWmarkHPosition;
using processor::prnWmarkVPosition;

constexpr double kPointsPerInch = 72;
constexpr double kRadiansPerDegree = 3.1415926535 / 180;

// How far a line moves along its baseline to stand left, centred or right among the others.
double AlignmentShift(prnWmarkAlignment alignment, double widest, double width) {
  // Lines start out centred on one another, so half the difference in width brings their ends
  // level: with widths 100 and 60 the shorter moves by 20.
  switch (alignment) {
    case prnWmarkAlignment::kLeft:
      return -(widest - width) * 0.5;
    case prnWmarkAlignment::kRight:
      return (widest - width) * 0.5;
    default:
      return 0;
  }
}

}  // namespace

std::vector<Matrix> PlaceLines(const WatermarkBlock& block, const WatermarkPlacement& placement, double pageWidth,
                               double pageHeight) {
  const double theta = block.angle * kRadiansPerDegree;
  const double c = std::cos(theta), n = std::sin(theta);
  const double s = block.size;
  const double a = block.metrics.ascent, d = block.metrics.descent, l = block.metrics.height;
  const double widest = block.widths.empty() ? 0 : *std::max_element(block.widths.begin(), block.widths.end());
  const auto count = static_cast<double>(block.widths.size());
  // Line offsets lie evenly about zero: three lines of height 12 get -12, 0 and 12, positive
  // meaning further down.
  const double first = -(count - 1) * l * 0.5;
  const double ox = kPointsPerInch * placement.horizontalOffset, oy = kPointsPerInch * placement.verticalOffset;
  std::vector<Matrix> matrices;
  for (std::size_t k = 0; k < block.widths.size(); ++k) {
    const double width = block.widths[k];
    const double yk = first + static_cast<double>(k) * l;
    const double shift = AlignmentShift(placement.alignment, widest, width);
    // The centre of the line's box, between its ascent and descent, on the page's centre, turned about it.
    const double x1 = (pageWidth - c * width + n * a - n * d) * 0.5 + yk * n + shift * c;
    const double y1 = (pageHeight - n * width - c * a + c * d) * 0.5 - yk * c + shift * n;
    // A position outside the enumeration centres the block and ignores its offset.
    const double e = placement.horizontal == prnWmarkHPosition::kLeft     ? x1 - (pageWidth - widest) * 0.5 + ox
                     : placement.horizontal == prnWmarkHPosition::kRight  ? x1 + (pageWidth - widest) * 0.5 - ox
                     : placement.horizontal == prnWmarkHPosition::kCenter ? x1 + ox
                                                                          : x1;
    // At angle 0, adding first cancels the top line's own offset, and subtracting it at the bottom
    // cancels the last line's, so longer blocks grow inwards from the edge.
    const double f = placement.vertical == prnWmarkVPosition::kTop      ? y1 + (pageHeight - l) * 0.5 + first - oy
                     : placement.vertical == prnWmarkVPosition::kBottom ? y1 - (pageHeight - l) * 0.5 - first + oy
                     : placement.vertical == prnWmarkVPosition::kMiddle ? y1 - oy
                                                                        : y1;
    // The matrix carries the font size because the page content selects the font at size 1.
    matrices.push_back({c * s, n * s, -n * s, c * s, e, f});
  }
  return matrices;
}

}  // namespace zel::pivra::marking
