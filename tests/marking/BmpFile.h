// BMP files written in the test that needs them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zel::pivra::testing {

struct BmpFile {
  std::int32_t width = 1;
  std::int32_t height = 1;  // negative: rows stored from the top down
  std::uint16_t bits = 24;
  std::uint32_t compression = 0;
  std::uint32_t headerSize = 40;
  std::vector<std::array<std::uint8_t, 3>> palette = {};  // red, green, blue
  std::array<std::uint32_t, 3> masks{};                   // for bit fields
  // Pixels as stored: rows from the bottom up (or top down), without their padding, which is added.
  std::vector<std::string> rows = {};

  std::string Bytes() const {
    std::string body(std::max<std::size_t>(headerSize, 40), '\0');  // room for the fields written below
    const auto put = [&](std::string& text, std::size_t at, std::uint32_t value, int size) {
      for (int i = 0; i < size; ++i) text[at + i] = static_cast<char>(value >> (8 * i));
    };
    put(body, 0, headerSize, 4);
    put(body, 4, static_cast<std::uint32_t>(width), 4);
    put(body, 8, static_cast<std::uint32_t>(height), 4);
    put(body, 12, 1, 2);
    put(body, 14, bits, 2);
    put(body, 16, compression, 4);
    put(body, 32, static_cast<std::uint32_t>(palette.size()), 4);
    if (compression == 3) {
      if (headerSize == 40) body.resize(52);
      for (int i = 0; i < 3; ++i) put(body, 40 + 4 * i, masks[i], 4);
    }
    for (const auto& colour : palette)
      body += {static_cast<char>(colour[2]), static_cast<char>(colour[1]), static_cast<char>(colour[0]), '\0'};
    const std::size_t offset = 14 + body.size();
    const std::size_t stride = (std::size_t{bits} * static_cast<std::size_t>(width) + 31) / 32 * 4;
    for (std::string row : rows) {
      row.resize(stride, '\0');
      body += row;
    }
    std::string file = "BM" + std::string(12, '\0') + body;
    put(file, 2, static_cast<std::uint32_t>(file.size()), 4);
    put(file, 10, static_cast<std::uint32_t>(offset), 4);
    return file;
  }
};

// A 24-bit row of colours given as red, green, blue.
inline std::string Row24(const std::vector<std::array<std::uint8_t, 3>>& pixels) {
  std::string row;
  for (const auto& p : pixels) row += {static_cast<char>(p[2]), static_cast<char>(p[1]), static_cast<char>(p[0])};
  return row;
}

}  // namespace zel::pivra::testing
