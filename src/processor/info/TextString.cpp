/*
 * Picks a decoder by the leading byte-order mark and falls back to PDFDocEncoding when there is
 * none. Encoding has a single form, UTF-16 big-endian with its mark, which TextBytesToWide reads
 * back unchanged.
 */
#include "processor/info/TextString.h"

#include <cstdint>

#include "platform/CodePage.h"
#include "processor/core/TextConversion.h"
#include "processor/info/PdfDocEncoding.h"

namespace zel::pivra::processor {
namespace {

enum class ByteOrder { kBigEndian, kLittleEndian };

// Where char is signed, a byte such as 0xFE would widen to a negative number and spoil the shifts
// in DecodeUtf16.
std::uint8_t ByteAt(std::string_view bytes, std::size_t index) { return static_cast<std::uint8_t>(bytes[index]); }

std::u16string DecodeUtf16(std::string_view bytes, ByteOrder order) {
  std::u16string text;
  text.reserve(bytes.size() / 2);
  // Adding to the index, not subtracting from the size, keeps the test right for empty input,
  // where size() - 1 would wrap around.
  for (std::size_t index = 0; index + 1 < bytes.size(); index += 2) {
    const unsigned first = ByteAt(bytes, index);
    const unsigned second = ByteAt(bytes, index + 1);
    // The bytes 20 AC read big-endian, or AC 20 read little-endian, give 0x20AC.
    text.push_back(static_cast<char16_t>(order == ByteOrder::kBigEndian ? first << 8 | second : second << 8 | first));
  }
  return text;
}

std::u16string DecodePdfDocEncoding(std::string_view bytes) {
  // Zeros end the text here and in the UTF-8 case, while the UTF-16 decoder keeps them as
  // characters.
  bytes = bytes.substr(0, bytes.find('\0'));
  std::u16string text(bytes.size(), u'\0');
  for (std::size_t index = 0; index < bytes.size(); ++index)
    text[index] = PdfDocEncodingToUnicode(ByteAt(bytes, index));
  return text;
}

}  // namespace

std::u16string TextBytesToWide(std::string_view bytes) {
  if (bytes.starts_with("\xFE\xFF")) return DecodeUtf16(bytes.substr(2), ByteOrder::kBigEndian);
  if (bytes.starts_with("\xFF\xFE")) return DecodeUtf16(bytes.substr(2), ByteOrder::kLittleEndian);
  // ISO 32000-2, 7.9.2.2.1: a text string may also be UTF-8 after its byte-order mark.
  if (bytes.starts_with("\xEF\xBB\xBF")) return MultiByteToWide(bytes.substr(3), platform::kUtf8CodePage);
  return DecodePdfDocEncoding(bytes);
}

std::u16string TextStringToWide(const objects::ZosString& string) { return TextBytesToWide(string.Bytes()); }

std::string EncodeUtf16TextString(std::u16string_view text) {
  std::string bytes = "\xFE\xFF";
  bytes.reserve(2 + 2 * text.size());
  for (const char16_t unit : text) {
    // Units are written one by one, so surrogate pairs pass through unchanged; an empty text gives
    // just the mark.
    bytes.push_back(static_cast<char>(unit >> 8));
    bytes.push_back(static_cast<char>(unit & 0xFF));
  }
  return bytes;
}

}  // namespace zel::pivra::processor
