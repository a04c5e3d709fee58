// A raster picture as the image writers take it: rows from the top line down, either indices into a
// palette of up to 256 colours or red, green and blue bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zel::pivra::marking {

using Rgb = std::array<std::uint8_t, 3>;

struct Bitmap {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  // 1, 2, 4 or 8 bits an index, each row ceil(bits x width / 8) bytes; 0 for direct colour, 3 x width bytes
  // a row.
  int bitsPerIndex = 0;
  std::vector<Rgb> palette;
  std::string pixels;

  std::size_t RowBytes() const {
    return bitsPerIndex == 0 ? 3 * std::size_t{width} : (std::size_t{width} * bitsPerIndex + 7) / 8;
  }
};

}  // namespace zel::pivra::marking
