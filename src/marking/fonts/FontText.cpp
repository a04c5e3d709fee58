/*
 * Builds hexadecimal codes and string escapes from single bytes by shifting and masking, without
 * any state.
 */
#include "marking/fonts/FontText.h"

namespace zel::pivra::marking {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

}  // namespace

std::string Hex2(std::uint8_t value) { return {kHexDigits[value >> 4], kHexDigits[value & 15]}; }

// The high byte comes first: 0x20AC gives "20ac".
std::string Hex4(std::uint16_t value) {
  return Hex2(static_cast<std::uint8_t>(value >> 8)) + Hex2(static_cast<std::uint8_t>(value & 0xFF));
}

std::string EscapedByte(std::uint8_t byte) {
  if (byte == '(' || byte == ')' || byte == '\\') return {'\\', static_cast<char>(byte)};
  if (byte < 0x20 || byte > 0x7E) {
    // All three octal digits are written, so a digit that follows cannot be read as part of the
    // escape: 0xE9 gives \351.
    return {'\\', static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + ((byte >> 3) & 7)),
            static_cast<char>('0' + (byte & 7))};
  }
  return std::string(1, static_cast<char>(byte));
}

}  // namespace zel::pivra::marking
