// The code tables of ITU-T T.4 (modified Huffman run lengths, two-dimensional modes), shared by T.6.
#pragma once

#include <cstdint>

namespace zel::pivra::objects::filters::ccitt {

// Longest codes: white runs 12 bits, black runs 13, two-dimensional modes 7.
inline constexpr int kWhiteBits = 12;
inline constexpr int kBlackBits = 13;
inline constexpr int kModeBits = 7;

// The end-of-line code: eleven 0 bits and a 1.
inline constexpr int kEndOfLineBits = 12;
inline constexpr std::uint32_t kEndOfLine = 1;

enum class Mode : std::int16_t {
  kPass,
  kHorizontal,
  kVertical0,
  kVerticalRight1,
  kVerticalRight2,
  kVerticalRight3,
  kVerticalLeft1,
  kVerticalLeft2,
  kVerticalLeft3,
};

// What a code stands for and how many bits it takes; `length` 0 when the bits begin no code.
struct Decoded {
  std::uint8_t length = 0;
  std::int16_t value = 0;  // a run length, or a Mode
};

// Each takes the next kWhiteBits, kBlackBits or kModeBits bits of the input.
Decoded WhiteRun(std::uint32_t bits);
Decoded BlackRun(std::uint32_t bits);
Decoded ModeCode(std::uint32_t bits);

}  // namespace zel::pivra::objects::filters::ccitt
