// Delivery of texts to the caller: into the caller's buffers, or as a new text the caller frees.
#pragma once

#include <string>

namespace zel::pivra::facade {

// Copies at most size - 1 characters of the text into the buffer and fills the rest of its first
// `size` characters with NUL, so the buffer always ends in NUL. A null buffer or a size below 1
// is left alone.
void FillBuffer(wchar_t* buffer, int size, const std::u16string& text);

// A NUL-terminated copy of the text that the caller releases with SysFreeString.
wchar_t* NewReturnedText(const std::u16string& text);

}  // namespace zel::pivra::facade
