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
  // Four steps a turn, the index held as a byte so that it wraps by itself.
  std::uint8_t* const state = state_.data();
  std::uint8_t j = 0;
  const auto step = [&](std::size_t i) {
    const std::uint8_t entry = state[i];
    j = static_cast<std::uint8_t>(j + entry + repeated[i]);
    state[i] = state[j];
    state[j] = entry;
  };
  for (std::size_t i = 0; i < 256; i += 4) {
    step(i);
    step(i + 1);
    step(i + 2);
    step(i + 3);
  }
}

void Rc4::Crypt(const std::uint8_t* in, std::uint8_t* out, std::size_t count) {
  // The indices live in locals: the bytes are of a character type, so the compiler would otherwise have to
  // assume that each write changes x_ and y_ and reload them for every byte. The bytes go in runs over
  // which x does not wrap, so that x is the run's start plus the byte's index and needs no mask; y is held
  // as a byte, which wraps by itself.
  std::uint8_t* const state = state_.data();
  unsigned x = x_;
  std::uint8_t y = y_;
  while (count != 0) {
    // The next byte takes the state's entry after x, which is entry 0 once x has reached the last.
    const unsigned next = (x + 1) & 0xFFu;
    const std::size_t run = std::min<std::size_t>(count, 256 - next);
    std::uint8_t* const at = state + next;
    const auto step = [&](std::size_t i) {
      const std::uint8_t sx = at[i];
      y = static_cast<std::uint8_t>(y + sx);
      const std::uint8_t sy = state[y];
      at[i] = sy;
      state[y] = sx;
      out[i] = static_cast<std::uint8_t>(in[i] ^ state[static_cast<std::uint8_t>(sx + sy)]);
    };
    std::size_t i = 0;
    for (; i + 4 <= run; i += 4) {
      step(i);
      step(i + 1);
      step(i + 2);
      step(i + 3);
    }
    for (; i < run; ++i) step(i);
    x = next + static_cast<unsigned>(run) - 1;
    in += run;
    out += run;
    count -= run;
  }
  x_ = static_cast<std::uint8_t>(x);
  y_ = y;
}

void Rc4::Crypt(std::span<std::uint8_t> bytes) { Crypt(bytes.data(), bytes.data(), bytes.size()); }

void Rc4::Crypt(std::string& bytes) { Crypt(std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size())); }

}  // namespace zel::pivra::objects
