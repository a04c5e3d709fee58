// The RC4 stream cipher of the standard security handler (ISO 32000-1, 7.6.2). Encrypting and decrypting are
// the same operation: each byte is XORed with the key stream.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace zel::pivra::objects {

class Rc4 {
 public:
  // The key schedule. The handler's keys have 5 to 16 bytes; an empty key leaves the identity permutation.
  explicit Rc4(std::span<const std::uint8_t> key);

  // XORs the bytes in place with the next bytes of the key stream; consecutive calls continue the stream.
  void Crypt(std::span<std::uint8_t> bytes);
  void Crypt(std::string& bytes);
  // The same from `in` to `out`, which are either the same bytes or apart.
  void Crypt(const std::uint8_t* in, std::uint8_t* out, std::size_t count);

 private:
  // Entries of a word each: byte entries cost a third more time in both loops, which are bound by the
  // latency of one entry's load after another's store, not by their number of instructions.
  std::array<std::uint32_t, 256> state_{};
  std::uint32_t x_ = 0;
  std::uint32_t y_ = 0;
};

}  // namespace zel::pivra::objects
