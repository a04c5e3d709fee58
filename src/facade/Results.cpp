#include "facade/Results.h"

#include <pivra/PDFProcessor.h>

#include <algorithm>
#include <cstdlib>
#include <new>

#include "facade/WideText.h"

namespace zel::pivra::facade {

void FillBuffer(wchar_t* buffer, int size, const std::u16string& text) {
  if (buffer == nullptr || size < 1) return;
  const std::wstring wide = Utf16ToWide(text);
  const auto capacity = static_cast<std::size_t>(size);
  const std::size_t copied = std::min(wide.size(), capacity - 1);
  std::copy_n(wide.begin(), copied, buffer);
  std::fill(buffer + copied, buffer + capacity, L'\0');
}

// Returned texts are blocks of the C library's heap. The caller never frees them itself: going
// through SysFreeString lets the library keep allocation and release on the same heap, whatever
// the caller's runtime does.
wchar_t* NewReturnedText(const std::u16string& text) {
  const std::wstring wide = Utf16ToWide(text);
  void* block = std::malloc((wide.size() + 1) * sizeof(wchar_t));
  if (block == nullptr) throw std::bad_alloc();
  auto* characters = static_cast<wchar_t*>(block);
  std::copy(wide.begin(), wide.end(), characters);
  characters[wide.size()] = L'\0';
  return characters;
}

}  // namespace zel::pivra::facade

namespace zel::pivra::processor {

void SysFreeString(wchar_t* text) { std::free(text); }

}  // namespace zel::pivra::processor
