// MD5 message digest (RFC 1321), used by the standard security handler and for embedded files' checksums.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace zel::pivra::objects {

using Md5Digest = std::array<std::uint8_t, 16>;

class Md5 {
 public:
  void Update(std::span<const std::uint8_t> bytes);
  void Update(std::string_view bytes);
  // The digest of everything given so far; the object then starts over, as if new.
  Md5Digest Final();

 private:
  void Transform(const std::uint8_t* block);

  std::array<std::uint32_t, 4> state_ = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  std::uint64_t byteCount_ = 0;
  std::array<std::uint8_t, 64> buffer_{};
};

// The digest of one buffer.
Md5Digest ComputeMD5Digest(std::span<const std::uint8_t> bytes);
Md5Digest ComputeMD5Digest(std::string_view bytes);

}  // namespace zel::pivra::objects
