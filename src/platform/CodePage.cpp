#include "platform/CodePage.h"

#include <bit>
#include <cstring>

#include "platform/Lifetime.h"

namespace zel::pivra::platform {
namespace {

// The UTF-16 of std::u16string: native byte order, and no byte-order mark (which plain "UTF-16" would write).
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
constexpr char16_t kReplacement = u'?';

std::string_view AsBytes(std::u16string_view text PIVRA_LIFETIMEBOUND) {
  return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)};
}
template <TemporaryText Text>
std::string_view AsBytes(Text&&) = delete;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Windows-1252 leaves five bytes unassigned; Windows maps them to the C1 controls of the same value and so does the
// library's own single-byte table, but the C library rejects them. Both directions keep them as Windows does.
bool IsUnassignedIn1252(unsigned code) {
  return code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D;
}

}  // namespace

std::string CodePageName(unsigned number) {
  if (number == 0) number = kAnsiCodePage;
  switch (number) {
    case kUtf7CodePage:
      return "UTF-7";
    case kUtf8CodePage:
      return "UTF-8";
    default: {
      // The C library writes at least three digits: code page 37 (EBCDIC) is "CP037".
      const std::string digits = std::to_string(number);
      return "CP" + std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
    }
  }
}

CodePage::CodePage(unsigned number)
    : number_(number == 0 ? kAnsiCodePage : number),
      encoder_(CodePageName(number).c_str(), kUtf16),
      decoder_(kUtf16, CodePageName(number).c_str()) {}

std::string CodePage::FromUtf16(std::u16string_view text) {
  static constexpr char16_t kReplacementText[] = {kReplacement};
  std::string output;
  encoder_.Reset();
  std::size_t done = 0;
  while (true) {
    done += encoder_.Convert(AsBytes(text.substr(done)), output) / sizeof(char16_t);
    if (done >= text.size()) break;
    const char16_t unit = text[done];
    const bool pair = IsHighSurrogate(unit) && done + 1 < text.size() && IsLowSurrogate(text[done + 1]);
    if (number_ == kAnsiCodePage && IsUnassignedIn1252(unit)) {
      output += static_cast<char>(unit);
    } else {
      // Through the descriptor, so that the "?" is right in a stateful or non-ASCII code page too.
      encoder_.Convert(AsBytes({kReplacementText, 1}), output);
    }
    done += pair ? 2 : 1;
  }
  encoder_.Finish(output);
  return output;
}

std::u16string CodePage::ToUtf16(std::string_view bytes) {
  std::string output;
  decoder_.Reset();
  std::size_t done = 0;
  while (true) {
    done += decoder_.Convert(bytes.substr(done), output);
    if (done >= bytes.size()) break;
    const auto byte = static_cast<unsigned char>(bytes[done]);
    const char16_t unit = number_ == kAnsiCodePage && IsUnassignedIn1252(byte) ? char16_t{byte} : kReplacement;
    output.append(AsBytes({&unit, 1}));
    ++done;
  }
  std::u16string text(output.size() / sizeof(char16_t), u'\0');
  std::memcpy(text.data(), output.data(), text.size() * sizeof(char16_t));
  return text;
}

}  // namespace zel::pivra::platform
