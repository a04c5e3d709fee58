// Where the lines of a watermark stand on a page as displayed.
#pragma once

#include <span>
#include <vector>

#include "marking/drawing/DisplayedPage.h"
#include "marking/watermarks/Watermark.h"

namespace zel::pivra::marking {

// The font's vertical metrics at the size, in points.
struct LineMetrics {
  double ascent = 0;
  double descent = 0;
  double height = 0;
};

struct WatermarkBlock {
  double size = 0;   // points
  double angle = 0;  // degrees, counter-clockwise
  LineMetrics metrics;
  std::vector<double> widths;  // of each line, in points
};

// The text matrix of each line, in the coordinates of a displayed page of the size (origin at its lower-left
// corner), with a font size of 1. At angle 0 a single line at the top has its ascent on the top edge, at the
// bottom its descent on the bottom edge, and at left or right its end on that edge; the offsets move it inwards.
std::vector<Matrix> PlaceLines(const WatermarkBlock& block, const WatermarkPlacement& placement, double pageWidth,
                               double pageHeight);

}  // namespace zel::pivra::marking
