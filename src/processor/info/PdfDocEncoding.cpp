#include "processor/info/PdfDocEncoding.h"

#include <array>

namespace zel::pivra::processor {
namespace {

constexpr char16_t kUndefined = 0xFFFD;

// 0x18 to 0x1F: breve, caron, circumflex, dot accent, double acute, ogonek, ring, small tilde.
constexpr std::array<char16_t, 8> kAccents = {0x02D8, 0x02C7, 0x02C6, 0x02D9, 0x02DD, 0x02DB, 0x02DA, 0x02DC};

// 0x80 to 0xA0, where Windows-1252 puts other characters in other places.
constexpr std::array<char16_t, 33> kMarks = {
    0x2022,      // bullet
    0x2020,      // dagger
    0x2021,      // double dagger
    0x2026,      // ellipsis
    0x2014,      // em dash
    0x2013,      // en dash
    0x0192,      // florin
    0x2044,      // fraction slash
    0x2039,      // single left angle quotation mark
    0x203A,      // single right angle quotation mark
    0x2212,      // minus
    0x2030,      // per mille
    0x201E,      // double low quotation mark
    0x201C,      // left double quotation mark
    0x201D,      // right double quotation mark
    0x2018,      // left single quotation mark
    0x2019,      // right single quotation mark
    0x201A,      // single low quotation mark
    0x2122,      // trade mark
    0xFB01,      // fi ligature
    0xFB02,      // fl ligature
    0x0141,      // L with stroke
    0x0152,      // OE ligature
    0x0160,      // S with caron
    0x0178,      // Y with diaeresis
    0x017D,      // Z with caron
    0x0131,      // dotless i
    0x0142,      // l with stroke
    0x0153,      // oe ligature
    0x0161,      // s with caron
    0x017E,      // z with caron
    kUndefined,  // 0x9F
    0x20AC,      // euro
};

}  // namespace

char16_t PdfDocEncodingToUnicode(std::uint8_t byte) {
  if (byte >= 0x18 && byte <= 0x1F) return kAccents[byte - 0x18u];
  if (byte >= 0x80 && byte <= 0xA0) return kMarks[byte - 0x80u];
  if (byte == 0x7F || byte == 0xAD) return kUndefined;
  return byte;
}

}  // namespace zel::pivra::processor
