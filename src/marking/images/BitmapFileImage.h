// A BMP file as a new image object of an update, sized in points for a caller that places it.
#pragma once

#include <cstdint>
#include <string>

#include "processor/writing/CObjectsWriter.h"

namespace zel::pivra::marking {

struct ImageExtent {
  std::uint32_t number = 0;  // 0 when nothing was written
  double right = 0;
  double bottom = 0;
};

// Writes the picture of the BMP file as a new object and gives its number, with the right and bottom edges
// of the picture at `percent` of its size (96 pixels an inch) when its top-left corner is at (x, top), y
// upward. Nothing is written, and the number is 0, for a path that is empty or names no readable bitmap.
ImageExtent WriteBitmapFileAsImage(processor::CObjectsWriter& writer, const std::string& path, std::int32_t percent,
                                   double x, double top);

}  // namespace zel::pivra::marking
