// The single-byte text that the library writes into PDF strings: Windows code page 1252.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zel::pivra::processor {

// The byte of code, or 0 when it has none. Codes below 0x20 have none.
std::uint8_t UnicodeToSingleByteCode(char16_t code);
// The UTF-16 code of byte, or 0 when it stands for none. Bytes below 0x20 stand for none.
char16_t ByteToSingleByteCode(std::uint8_t byte);

// out becomes the bytes of text, "?" for each unit without one: control characters (line breaks too) and
// surrogate halves among them.
void ToSingleByteText(std::u16string_view text, std::string& out);
// out becomes the characters of the bytes of text, "?" for each byte that stands for none.
void MapSingleByteCodes(std::string_view text, std::u16string& out);

}  // namespace zel::pivra::processor
