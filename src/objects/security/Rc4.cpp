#include "objects/security/Rc4.h"

#include <numeric>
#include <utility>

namespace zel::pivra::objects {

Rc4::Rc4(std::span<const std::uint8_t> key) {
  std::iota(state_.begin(), state_.end(), std::uint8_t{0});
  if (key.empty()) return;
  // A key is scheduled for every object of an encrypted file, so the key index wraps by a compare, not a
  // division.
  unsigned j = 0;
  std::size_t k = 0;
  for (std::uint8_t& entry : state_) {
    j = (j + entry + key[k]) & 0xFFu;
    if (++k == key.size()) k = 0;
    std::swap(entry, state_[j]);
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
