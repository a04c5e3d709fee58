/*
 * Cuts each text at its first zero and hands the rest to a ThreadCodePage made for that one call.
 */
#include "processor/core/TextConversion.h"

#include "platform/ThreadCodePage.h"

namespace zel::pivra::processor {
namespace {

template <typename Char>
std::basic_string_view<Char> UpToZero(std::basic_string_view<Char> text) {
  // Without a zero, find returns npos and substr then keeps the whole view.
  return text.substr(0, text.find(Char{0}));
}

}  // namespace

std::string WideToMultiByte(std::u16string_view text, unsigned codePage) {
  return platform::ThreadCodePage(codePage).FromUtf16(UpToZero(text));
}

std::string WideToAnsi(std::u16string_view text, unsigned codePage) { return WideToMultiByte(text, codePage); }

std::u16string MultiByteToWide(std::string_view text, unsigned codePage) {
  return platform::ThreadCodePage(codePage).ToUtf16(UpToZero(text));
}

std::string WideToUtf8(std::u16string_view text) { return WideToMultiByte(text, platform::kUtf8CodePage); }

}  // namespace zel::pivra::processor
