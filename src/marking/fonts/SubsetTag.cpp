#include "marking/fonts/SubsetTag.h"

#include <chrono>
#include <random>

namespace zel::pivra::marking {

namespace {

constexpr std::uint64_t kLetters = 26;
constexpr std::uint64_t kLargestTag = 308'915'775;  // 26^6 - 1, "ZZZZZZ"

}  // namespace

std::string NewSubsetTag() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::mt19937 random(static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
  std::uniform_int_distribution<int> letter(0, 25);
  std::string tag;
  for (int i = 0; i < 6; ++i) tag += static_cast<char>('A' + letter(random));
  return tag;
}

std::string MakeSubsetTag(std::string_view writerTag, std::uint32_t resourceNumber) {
  std::string tag(writerTag.substr(0, 6));
  tag.resize(6, 'A');
  std::uint64_t value = 0;
  for (const char letter : tag) value = value * kLetters + static_cast<std::uint64_t>(letter - 'A') % kLetters;
  value += resourceNumber;
  if (value > kLargestTag) {
    tag = "AAAAAA";
    value %= kLargestTag;
  }
  for (std::size_t position = tag.size(); position-- > 0 && value != 0; value /= kLetters) {
    tag[position] = static_cast<char>('A' + value % kLetters);
  }
  return tag;
}

}  // namespace zel::pivra::marking
