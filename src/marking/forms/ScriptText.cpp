/*
 * Scripts and field names pass through here on their way into PDF strings and streams. Both the
 * file path and the name path first decide whether bytes are UTF-8, and only then convert them to
 * UTF-16 text. Input that fails the test is never rejected: file bytes are kept as they came,
 * names are read under another code page.
 */
#include "marking/forms/ScriptText.h"

#include <algorithm>

#include "marking/ObjectText.h"
#include "platform/CodePage.h"
#include "processor/core/TextConversion.h"

namespace zel::pivra::marking {

namespace {

// Whether the bytes are well-formed UTF-8 (RFC 3629): no overlong forms, surrogates or values past U+10FFFF.
bool IsUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, code = lead & 0x07u;
    } else {
      return false;
    }
    // A sequence cut off by the end of the input fails here, before its missing bytes are read.
    if (i + length > bytes.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3Fu);
    }
    // Indexed by sequence length: E0 80 AF decodes to 0x2F, below the 0x800 that three bytes must
    // reach, so it is refused.
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

bool IsAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

}  // namespace

std::string ScriptBytes(std::u16string_view script) { return TextStringBytes(script); }

std::string ScriptFileBytes(std::string bytes) {
  if (IsAscii(bytes) || bytes.starts_with("\xFE\xFF")) return bytes;
  std::string_view text(bytes);
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  // The test skips a leading EF BB BF, but on failure the bytes go back with that mark still on
  // them.
  if (!IsUtf8(text)) return bytes;
  return TextStringBytes(processor::MultiByteToWide(text, platform::kUtf8CodePage));
}

std::u16string NameText(const std::string& name) {
  return processor::MultiByteToWide(name, IsUtf8(name) ? platform::kUtf8CodePage : 0);
}

}  // namespace zel::pivra::marking
