// Pieces of text that fonts write: hexadecimal codes and the escapes of bytes in literal strings.
#pragma once

#include <cstdint>
#include <string>

namespace zel::pivra::marking {

// Two or four lower-case hexadecimal digits.
std::string Hex2(std::uint8_t value);
std::string Hex4(std::uint16_t value);

// A byte inside a literal string: the parentheses and the backslash after a backslash, a byte outside the
// printable ASCII range as a backslash and three octal digits, any other byte as itself (ISO 32000-1, 7.3.4.2).
std::string EscapedByte(std::uint8_t byte);

}  // namespace zel::pivra::marking
