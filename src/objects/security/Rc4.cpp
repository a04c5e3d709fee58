#include "objects/security/Rc4.h"

#include <numeric>
#include <utility>

namespace zel::pivra::objects {

Rc4::Rc4(std::span<const std::uint8_t> key) {
  std::iota(state_.begin(), state_.end(), std::uint8_t{0});
  if (key.empty()) return;
  std::uint8_t j = 0;
  for (std::size_t i = 0; i < state_.size(); ++i) {
    j = static_cast<std::uint8_t>(j + state_[i] + key[i % key.size()]);
    std::swap(state_[i], state_[j]);
  }
}

void Rc4::Crypt(std::span<std::uint8_t> bytes) {
  for (std::uint8_t& byte : bytes) {
    ++x_;
    y_ = static_cast<std::uint8_t>(y_ + state_[x_]);
    std::swap(state_[x_], state_[y_]);
    byte ^= state_[static_cast<std::uint8_t>(state_[x_] + state_[y_])];
  }
}

void Rc4::Crypt(std::string& bytes) { Crypt(std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size())); }

}  // namespace zel::pivra::objects
