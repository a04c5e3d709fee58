// A fixed grid of zones over the page, so that the searches for text near a rectangle visit only the
// phrases of the zones it touches. Zones hold phrase indices, each with the phrase's rectangle, so that a
// search passes over the phrases apart from its rectangle without reading them.
#pragma once

#include <cstdint>
#include <vector>

#include "processor/core/CZDOCRect.h"

namespace zel::pivra::content {

class CSpatialMap {
 public:
  // Row 0 is the bottom row, column 0 the leftmost.
  void Reset(const processor::CZDOCRect& area, int rows, int cols);

  // The zones the rectangle touches, bottom row first and each row from the left, as indices for Zone().
  void GetObjectsInRect(const processor::CZDOCRect& rect, std::vector<int>& zones) const;
  struct Entry {
    processor::CZDOCRect rect;  // the object's, which stays as it is while the object is in the grid
    std::uint32_t object = 0;
  };
  std::vector<Entry>& Zone(int index) { return zones_[static_cast<std::size_t>(index)]; }

 private:
  processor::CZDOCRect area_;
  int rows_ = 0;
  int cols_ = 0;
  float cellHeight_ = 0;
  float cellWidth_ = 0;
  std::vector<std::vector<Entry>> zones_;
};

}  // namespace zel::pivra::content
