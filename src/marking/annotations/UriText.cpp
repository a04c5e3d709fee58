#include "marking/annotations/UriText.h"

#include "processor/core/TextConversion.h"

namespace zel::pivra::marking {

std::string UriBytes(std::u16string_view uri) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string result;
  // ISO 32000-1, 12.6.4.7: a URI is 7-bit ASCII; RFC 3987 maps the other characters through UTF-8.
  for (const char byte : processor::WideToUtf8(uri)) {
    const auto code = static_cast<unsigned char>(byte);
    if (code > 0x20 && code < 0x7F) {
      result += byte;
    } else {
      result += '%';
      result += kHex[code >> 4];
      result += kHex[code & 0xF];
    }
  }
  return result;
}

}  // namespace zel::pivra::marking
