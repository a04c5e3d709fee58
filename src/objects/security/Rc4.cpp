#include "objects/security/Rc4.h"

#include <algorithm>

namespace zel::pivra::objects {

namespace {

constexpr std::array<std::uint32_t, 256> kIdentity = [] {
  std::array<std::uint32_t, 256> identity{};
  for (std::uint32_t i = 0; i < identity.size(); ++i) identity[i] = i;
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
  std::uint32_t* const state = state_.data();
  std::uint32_t j = 0;
  for (std::size_t i = 0; i < 256; ++i) {
    const std::uint32_t entry = state[i];
    j = (j + entry + repeated[i]) & 0xFFu;
    state[i] = state[j];
    state[j] = entry;
  }
}

void Rc4::Crypt(const std::uint8_t* in, std::uint8_t* out, std::size_t count) {
  // The indices live in locals: the bytes are of a character type, so the compiler would otherwise have to
  // assume that each write changes x_ and y_ and reload them for every byte.
  std::uint32_t* const state = state_.data();
  std::uint32_t x = x_;
  std::uint32_t y = y_;
  for (std::size_t i = 0; i < count; ++i) {
    x = (x + 1) & 0xFFu;
    const std::uint32_t sx = state[x];
    y = (y + sx) & 0xFFu;
    const std::uint32_t sy = state[y];
    state[x] = sy;
    state[y] = sx;
    out[i] = static_cast<std::uint8_t>(in[i] ^ state[(sx + sy) & 0xFFu]);
  }
  x_ = x;
  y_ = y;
}

void Rc4::Crypt(std::span<std::uint8_t> bytes) { Crypt(bytes.data(), bytes.data(), bytes.size()); }

void Rc4::Crypt(std::string& bytes) { Crypt(std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size())); }

}  // namespace zel::pivra::objects
