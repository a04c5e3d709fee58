// Conversions between the library's UTF-16 text and the bytes of code pages.
#pragma once

#include <string>
#include <string_view>

namespace zel::pivra::processor {

// codePage is a Windows code page number, 0 for the ANSI code page (always Windows-1252). Each text ends at its
// first zero. A character the code page lacks becomes "?". A code page the system cannot convert throws
// platform::CodePageError: an empty result would pass for an empty text.
std::string WideToMultiByte(std::u16string_view text, unsigned codePage);
std::string WideToAnsi(std::u16string_view text, unsigned codePage = 0);
std::u16string MultiByteToWide(std::string_view text, unsigned codePage = 0);
std::string WideToUtf8(std::u16string_view text);

}  // namespace zel::pivra::processor
