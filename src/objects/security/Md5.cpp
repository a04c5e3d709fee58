/*
 * Computes MD5 over data that may arrive in pieces of any size. Update passes full 64-byte blocks
 * to Transform, which folds them into state_, and keeps the remainder in buffer_ for the next
 * call. The number of waiting bytes is not stored but follows from byteCount_ modulo 64, so count
 * and buffer must change together. Final feeds the padding through Update as well, then reads the
 * digest out of state_ and resets the object.
 */
#include "objects/security/Md5.h"

#include <algorithm>
#include <bit>

namespace zel::pivra::objects {
namespace {

// RFC 1321, 3.4: the sine table T[1..64] and the shift amounts of the four rounds.
constexpr std::array<std::uint32_t, 64> kSine = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
// Four shifts for each round, used in rotation: step 21 lies in the second round and takes entry 4
// * 1 + 21 % 4 = 5, a shift of 9.
constexpr std::array<int, 16> kShift = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

std::uint32_t LoadLittleEndian(const std::uint8_t* bytes) {
  // Built byte by byte, so neither the host's byte order nor the alignment of the pointer matters.
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

}  // namespace

void Md5::Transform(const std::uint8_t* block) {
  std::array<std::uint32_t, 16> words;  // NOLINT(cppcoreguidelines-pro-type-member-init): filled whole below
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = LoadLittleEndian(block + 4 * i);
  std::uint32_t a = state_[0];
  std::uint32_t b = state_[1];
  std::uint32_t c = state_[2];
  std::uint32_t d = state_[3];
  // Each step also passes the four variables on by one role. The callers' mixing expressions read
  // b, c and d before the call, so they see the roles left by the step before.
  const auto step = [&](std::uint32_t mixed, std::size_t index, std::size_t word) {
    const std::uint32_t rotated =
        std::rotl(a + mixed + kSine[index] + words[word], kShift[4 * (index / 16) + index % 4]);
    a = d;
    d = c;
    c = b;
    b += rotated;
  };
  // Each round unrolled, so that its word indices and shifts are constants: a key is derived this way for
  // every object of an encrypted file.
#pragma GCC unroll 16
  for (std::size_t i = 0; i < 16; ++i) step((b & c) | (~b & d), i, i);
#pragma GCC unroll 16
  // The words come in the order 1, 6, 11, 0 and so on; since 5 and 16 share no factor, each is
  // used once in the round.
  for (std::size_t i = 16; i < 32; ++i) step((b & d) | (c & ~d), i, (5 * i + 1) % 16);
#pragma GCC unroll 16
  for (std::size_t i = 32; i < 48; ++i) step(b ^ c ^ d, i, (3 * i + 5) % 16);
#pragma GCC unroll 16
  for (std::size_t i = 48; i < 64; ++i) step(c ^ (b | ~d), i, (7 * i) % 16);
  // The block's result is added to the earlier state, which chains the blocks together.
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
}

void Md5::Update(std::span<const std::uint8_t> bytes) {
  std::size_t used = byteCount_ % 64;
  byteCount_ += bytes.size();
  std::size_t taken = 0;
  if (used != 0) {
    taken = std::min(bytes.size(), 64 - used);
    std::copy_n(bytes.begin(), taken, buffer_.begin() + static_cast<std::ptrdiff_t>(used));
    // The block is still incomplete; going on would copy the remainder over the start of buffer_.
    if (used + taken < 64) return;
    Transform(buffer_.data());
  }
  for (; bytes.size() - taken >= 64; taken += 64) Transform(bytes.data() + taken);
  // Fewer than 64 bytes are left. With 10 bytes waiting and 70 given, 54 complete a block and 16
  // are stored here.
  std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(taken), bytes.end(), buffer_.begin());
}

void Md5::Update(std::string_view bytes) {
  Update(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

Md5Digest Md5::Final() {
  // RFC 1321, 3.1 and 3.2: a 0x80 byte, zeros up to 56 mod 64, then the bit count, least significant first.
  const std::uint64_t bitCount = byteCount_ * 8;
  std::array<std::uint8_t, 72> padding{};
  padding[0] = 0x80;
  const std::size_t used = byteCount_ % 64;
  // With 3 bytes waiting, 53 of padding and 8 of count fill one block; with 60 waiting, 60 and 8
  // fill two. The longest case, 56 waiting, needs all 72 bytes of the array.
  const std::size_t padLength = (used < 56 ? 56 : 120) - used;
  for (std::size_t i = 0; i < 8; ++i) padding[padLength + i] = static_cast<std::uint8_t>(bitCount >> (8 * i));
  // Advances byteCount_ too, which is why the bit count was taken before. It ends on a block
  // boundary, so nothing stays unprocessed.
  Update(std::span(padding.data(), padLength + 8));
  Md5Digest digest{};
  // Lowest byte of each state word first: digest byte 5 is bits 8 to 15 of state_[1].
  for (std::size_t i = 0; i < 16; ++i) digest[i] = static_cast<std::uint8_t>(state_[i / 4] >> (8 * (i % 4)));
  *this = Md5();
  return digest;
}

Md5Digest ComputeMD5Digest(std::span<const std::uint8_t> bytes) {
  Md5 md5;
  md5.Update(bytes);
  return md5.Final();
}

Md5Digest ComputeMD5Digest(std::string_view bytes) {
  Md5 md5;
  md5.Update(bytes);
  return md5.Final();
}

}  // namespace zel::pivra::objects
