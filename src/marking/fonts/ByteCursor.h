// Big-endian reading of font data (the sfnt formats store numbers most significant byte first), bounded by its
// bytes: a read past the end throws FontDataError.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zel::pivra::marking {

class FontDataError : public std::runtime_error {
 public:
  FontDataError() : std::runtime_error("font data cannot be read") {}
};

// Holds a view, so the bytes must outlive both the cursor and whatever Take returned. The position
// never exceeds the size.
class ByteCursor {
 public:
  explicit ByteCursor(std::string_view bytes, std::size_t offset = 0) : bytes_(bytes), next_(offset) {
    // An offset equal to the size is accepted and gives a cursor at the end.
    if (offset > bytes.size()) throw FontDataError();
  }

  std::uint8_t U8() { return static_cast<std::uint8_t>(Take(1)[0]); }
  std::uint16_t U16() {
    const std::string_view two = Take(2);
    // Without the casts to unsigned, a byte of 0x80 or more could be sign-extended and spoil the
    // other half.
    return static_cast<std::uint16_t>((static_cast<std::uint8_t>(two[0]) << 8) | static_cast<std::uint8_t>(two[1]));
  }
  std::uint32_t U32() {
    // Read in a statement of its own because the operands of | have no fixed order of evaluation.
    const std::uint32_t high = U16();
    return (high << 16) | U16();
  }
  std::string_view Take(std::size_t count) {
    // Subtracting cannot wrap, whereas next_ + count could for a huge count.
    if (count > bytes_.size() - next_) throw FontDataError();
    const std::string_view taken = bytes_.substr(next_, count);
    next_ += count;
    return taken;
  }
  void Skip(std::size_t count) { Take(count); }
  std::size_t Offset() const { return next_; }

 private:
  std::string_view bytes_;
  std::size_t next_ = 0;
};

// Keeps the low 16 bits and drops the rest.
inline void AppendU16(std::string& out, std::uint32_t value) {
  out += static_cast<char>((value >> 8) & 0xFF);
  out += static_cast<char>(value & 0xFF);
}

inline void AppendU32(std::string& out, std::uint32_t value) {
  AppendU16(out, value >> 16);
  AppendU16(out, value & 0xFFFF);
}

}  // namespace zel::pivra::marking
