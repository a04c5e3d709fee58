#include "objects/security/Rc4.h"

#include <algorithm>

namespace zel::pivra::objects {

namespace {

constexpr std::array<std::uint8_t, 256> kIdentity = [] {
  std::array<std::uint8_t, 256> identity{};
  for (std::size_t i = 0; i < identity.size(); ++i) identity[i] = static_cast<std::uint8_t>(i);
  return identity;
}();

}  // namespace

Rc4::Rc4(std::span<const std::uint8_t> key) : state_(kIdentity) {
  if (key.empty()) return;
  // A key is scheduled for every object of an encrypted file: the key is laid out repeated over the 256
  // steps first, so that the loop has no index of its own to wrap. The copies double what is laid out.
  std::array<std::uint8_t, 256> repeated;  // NOLINT(cppcoreguidelines-pro-type-member-init): filled whole below
  std::size_t filled = std::min(key.size(), repeated.size());
  std::copy_n(key.begin(), filled, repeated.begin());
  for (; filled < repeated.size(); filled *= 2) {
    std::copy_n(repeated.begin(), std::min(filled, repeated.size() - filled), repeated.begin() + filled);
  }
  std::uint8_t* const state = state_.data();
  unsigned j = 0;
#pragma GCC unroll 8
  for (unsigned i = 0; i < 256; ++i) {
    const std::uint8_t entry = state[i];
    j = (j + entry + repeated[i]) & 0xFFu;
    state[i] = state[j];
    state[j] = entry;
  }
}

void Rc4::Crypt(const std::uint8_t* in, std::uint8_t* out, std::size_t count) {
  // The indices live in locals: the bytes are of a character type, so the compiler would otherwise have to
  // assume that each write changes x_ and y_ and reload them for every byte. The bytes go in runs over
  // which x does not wrap, so that x is the run's offset plus the byte's index and needs no mask.
  std::uint8_t* const state = state_.data();
  unsigned x = x_;
  unsigned y = y_;
  while (count != 0) {
    if (x == 255) {
      x = 0;
      const std::uint8_t sx = state[0];
      y = (y + sx) & 0xFFu;
      const std::uint8_t sy = state[y];
      state[0] = sy;
      state[y] = sx;
      *out++ = static_cast<std::uint8_t>(*in++ ^ state[(sx + sy) & 0xFFu]);
      --count;
      continue;
    }
    const std::size_t run = std::min<std::size_t>(count, 255 - x);
    std::uint8_t* const at = state + x + 1;
#pragma GCC unroll 4
    for (std::size_t i = 0; i < run; ++i) {
      const std::uint8_t sx = at[i];
      y = (y + sx) & 0xFFu;
      const std::uint8_t sy = state[y];
      at[i] = sy;
      state[y] = sx;
      out[i] = static_cast<std::uint8_t>(in[i] ^ state[(sx + sy) & 0xFFu]);
    }
    x += static_cast<unsigned>(run);
    in += run;
    out += run;
    count -= run;
  }
  x_ = static_cast<std::uint8_t>(x);
  y_ = static_cast<std::uint8_t>(y);
}

void Rc4::Crypt(std::span<std::uint8_t> bytes) { Crypt(bytes.data(), bytes.data(), bytes.size()); }

void Rc4::Crypt(std::string& bytes) { Crypt(std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size())); }

}  // namespace zel::pivra::objects
