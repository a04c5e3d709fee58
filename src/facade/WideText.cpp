#include "facade/WideText.h"

namespace zel::pivra::facade {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::u16string WideToUtf16(std::wstring_view text) {
  static_assert(sizeof(wchar_t) == 4, "wchar_t is expected to hold UTF-32");
  std::u16string units;
  units.reserve(text.size());
  for (const wchar_t character : text) {
    const auto code = static_cast<char32_t>(character);
    if (code > kLastCodePoint) {
      units.push_back(static_cast<char16_t>(kReplacement));
    } else if (code >= 0x10000) {
      const char32_t offset = code - 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(code));
    }
  }
  return units;
}

std::wstring Utf16ToWide(std::u16string_view text) {
  std::wstring characters;
  characters.reserve(text.size());
  for (std::size_t index = 0; index < text.size(); ++index) {
    const char16_t unit = text[index];
    if (IsHighSurrogate(unit) && index + 1 < text.size() && IsLowSurrogate(text[index + 1])) {
      const char32_t code = 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{text[index + 1]} - 0xDC00);
      characters.push_back(static_cast<wchar_t>(code));
      ++index;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      characters.push_back(static_cast<wchar_t>(kReplacement));
    } else {
      characters.push_back(static_cast<wchar_t>(unit));
    }
  }
  return characters;
}

}  // namespace zel::pivra::facade
