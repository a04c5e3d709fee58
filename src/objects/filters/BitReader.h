// Reads a buffer as a string of bits, most significant bit of each byte first (LZW and fax codes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zel::pivra::objects::filters {

class BitReader {
 public:
  explicit BitReader(std::string_view data) : data_(data), total_(data.size() * 8) {}

  // The next `count` bits (at most 24) without consuming them; bits past the end read as 0.
  std::uint32_t Peek(int count) const {
    std::size_t index = position_ / 8;
    std::uint32_t window = 0;
    for (int i = 0; i < 4; ++i, ++index) {
      window = (window << 8) | (index < data_.size() ? static_cast<unsigned char>(data_[index]) : 0u);
    }
    window <<= position_ % 8;
    return window >> (32 - count);
  }
  std::uint32_t Read(int count) {
    const std::uint32_t bits = Peek(count);
    Skip(count);
    return bits;
  }
  // May pass the end of the data; Overrun() then tells that bits were consumed that were not there.
  void Skip(int count) { position_ += static_cast<std::size_t>(count); }
  void AlignToByte() { position_ = (position_ + 7) / 8 * 8; }

  std::size_t Left() const { return position_ < total_ ? total_ - position_ : 0; }
  bool Overrun() const { return position_ > total_; }

 private:
  std::string_view data_;
  std::size_t total_;
  std::size_t position_ = 0;
};

}  // namespace zel::pivra::objects::filters
