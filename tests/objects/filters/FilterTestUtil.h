// Small helpers for writing filter input and expected output in tests.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zel::pivra::objects::filters {

inline constexpr std::size_t kNoLimit = std::size_t{1} << 30;

inline std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int value : values) bytes.push_back(static_cast<char>(value));
  return bytes;
}

inline std::string FromHex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

struct Code {
  unsigned value;
  int width;
};

// Codes packed most significant bit first, the last byte padded with 0 bits.
inline std::string PackBits(const std::vector<Code>& codes) {
  std::string bytes;
  unsigned buffer = 0;
  int count = 0;
  for (const auto& [value, width] : codes) {
    buffer = (buffer << width) | value;
    count += width;
    while (count >= 8) {
      count -= 8;
      bytes.push_back(static_cast<char>((buffer >> count) & 0xFF));
    }
  }
  if (count > 0) bytes.push_back(static_cast<char>((buffer << (8 - count)) & 0xFF));
  return bytes;
}

}  // namespace zel::pivra::objects::filters
