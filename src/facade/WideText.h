// The public interface takes wchar_t texts, which are UTF-32 on this platform; inside, texts are
// UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace zel::pivra::facade {

// A code point beyond U+10FFFF becomes U+FFFD. Surrogate values pass as they are, so that a text
// that holds them comes through as a UTF-16 caller would have given it.
std::u16string WideToUtf16(std::wstring_view text);

// A surrogate without its partner becomes U+FFFD: a UTF-32 text cannot hold one.
std::wstring Utf16ToWide(std::u16string_view text);

}  // namespace zel::pivra::facade
