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
  // steps first, so that the loop has no index of its own to wrap.
  std::array<std::uint8_t, 256> repeated;  // NOLINT(cppcoreguidelines-pro-type-member-init): filled whole below
  for (std::size_t filled = 0; filled < repeated.size(); filled += key.size()) {
    std::copy_n(key.begin(), std::min(key.size(), repeated.size() - filled), repeated.begin() + filled);
  }
  std::uint8_t* const state = state_.data();
  unsigned j = 0;
  for (unsigned i = 0; i < 256; ++i) {
    const std::uint8_t entry = state[i];
    j = (j + entry + repeated[i]) & 0xFFu;
    state[i] = state[j];
    state[j] = entry;
  }
}

void Rc4::Crypt(std::span<std::uint8_t> bytes) {
  // The indices live in locals: the bytes are of a character type, so the compiler would otherwise have to
  // assume that each write changes x_ and y_ and reload them for every byte.
  std::uint8_t* const state = state_.data();
  unsigned x = x_;
  unsigned y = y_;
  for (std::uint8_t& byte : bytes) {
    x = (x + 1) & 0xFFu;
    const std::uint8_t sx = state[x];
    y = (y + sx) & 0xFFu;
    const std::uint8_t sy = state[y];
    state[x] = sy;
    state[y] = sx;
    byte ^= state[(sx + sy) & 0xFFu];
  }
  x_ = static_cast<std::uint8_t>(x);
  y_ = static_cast<std::uint8_t>(y);
}

void Rc4::Crypt(std::string& bytes) { Crypt(std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size())); }

}  // namespace zel::pivra::objects
