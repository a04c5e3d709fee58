/*
 * Divides an area into equal cells and finds the cells that a rectangle touches. Reset has to come
 * before the first search, as it sets the cell sizes the search divides by; callers fill the zones
 * in between.
 */
#include "content/graphics/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace zel::pivra::content {

void CSpatialMap::Reset(const processor::CZDOCRect& area, int rows, int cols) {
  area_ = area;
  rows_ = std::max(rows, 0);
  cols_ = std::max(cols, 0);
  cellHeight_ = rows_ ? std::fabs(area.bottom - area.top) / static_cast<float>(rows_) : 0;
  cellWidth_ = cols_ ? std::fabs(area.right - area.left) / static_cast<float>(cols_) : 0;
  // Existing zones are emptied rather than replaced, so their storage can be used again.
  zones_.resize(static_cast<std::size_t>(rows_ * cols_));
  for (auto& zone : zones_) zone.clear();
}

void CSpatialMap::GetObjectsInRect(const processor::CZDOCRect& rect, std::vector<int>& zones) const {
  zones.clear();
  // Without cells, or with an area of no height or width, the result is empty and nothing is
  // divided by zero.
  if (rows_ == 0 || cols_ == 0 || !(cellHeight_ > 0) || !(cellWidth_ > 0)) return;
  // Truncation toward zero, as the cells are counted from the area's bottom left corner.
  const auto cell = [](double value, int last) {
    // Huge values and NaN are caught before the cast to int, which would be undefined for them.
    if (!(value > -1e9)) return -1;
    if (!(value < 1e9)) return last + 1;
    return static_cast<int>(value);
  };
  int rowLow = cell((rect.bottom - area_.bottom) / cellHeight_, rows_);
  int rowHigh = cell((rect.top - area_.bottom) / cellHeight_, rows_);
  int colLow = cell((rect.left - area_.left) / cellWidth_, cols_);
  int colHigh = cell((rect.right - area_.left) / cellWidth_, cols_);
  rowLow = std::max(rowLow, 0);
  colLow = std::max(colLow, 0);
  rowHigh = std::min(rowHigh, rows_ - 1);
  colHigh = std::min(colHigh, cols_ - 1);
  for (int row = rowLow; row <= rowHigh; ++row) {
    for (int col = colLow; col <= colHigh; ++col) zones.push_back(row * cols_ + col);
  }
}

}  // namespace zel::pivra::content
