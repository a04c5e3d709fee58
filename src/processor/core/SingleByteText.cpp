/*
 * Converts between UTF-16 units and single bytes, with one table for the range 0x80 to 0x9F that
 * is indexed in one direction and searched in the other. The two code functions report a missing
 * counterpart as 0, and the two text functions turn that 0 into a question mark. Each input
 * element yields exactly one output element.
 */
#include "processor/core/SingleByteText.h"

#include <array>

namespace zel::pivra::processor {
namespace {

// The characters of the bytes 0x80 to 0x9F, the only range where code page 1252 differs from Latin-1. The five
// bytes that it leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for themselves, as in Windows.
constexpr std::array<char16_t, 32> kHighControlRange = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char16_t kFirstPrintable = 0x20;
constexpr char16_t kRangeStart = 0x80;
constexpr char16_t kRangeEnd = 0xA0;
constexpr char16_t kLastByte = 0xFF;
constexpr char kNoCode = '?';

}  // namespace

std::uint8_t UnicodeToSingleByteCode(char16_t code) {
  if (code < kFirstPrintable) return 0;
  // In these ranges the byte equals the code, so the table is not needed.
  if (code < kRangeStart || (code >= kRangeEnd && code <= kLastByte)) return static_cast<std::uint8_t>(code);
  for (std::size_t index = 0; index < kHighControlRange.size(); ++index) {
    // The position in the table gives the byte: 0x2122 is at index 25, so it becomes 0x80 + 25 =
    // 0x99.
    if (kHighControlRange[index] == code) return static_cast<std::uint8_t>(kRangeStart + index);
  }
  return 0;
}

char16_t ByteToSingleByteCode(std::uint8_t byte) {
  if (byte < kFirstPrintable) return 0;
  if (byte >= kRangeStart && byte < kRangeEnd) return kHighControlRange[byte - kRangeStart];
  return byte;
}

void ToSingleByteText(std::u16string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (const char16_t unit : text) {
    const std::uint8_t byte = UnicodeToSingleByteCode(unit);
    // Zero is free to mean "none" because code 0 itself lies below the first printable code. A
    // surrogate pair becomes two question marks, one for each half.
    out += byte == 0 ? kNoCode : static_cast<char>(byte);
  }
}

void MapSingleByteCodes(std::string_view text, std::u16string& out) {
  out.clear();
  out.reserve(text.size());
  for (const char byte : text) {
    const char16_t code = ByteToSingleByteCode(static_cast<std::uint8_t>(byte));
    out += code == 0 ? char16_t{kNoCode} : code;
  }
}

}  // namespace zel::pivra::processor
