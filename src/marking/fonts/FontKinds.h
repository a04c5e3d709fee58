// The kinds of font that text on a page is drawn in, and the bits by which callers and fonts describe them.
#pragma once

#include <cstdint>

namespace zel::pivra::marking {

// How the characters of a font are coded: by glyph index, in WinAnsiEncoding, or as CIDs of one of the CJK
// character collections (ISO 32000-1, 9.7.3).
enum class FontKind : std::uint8_t {
  kIdentity = 0,
  kWinAnsi = 1,
  kJapan1 = 2,
  kJapan2 = 3,
  kKorea1 = 4,
  kGB1 = 5,
  kCNS1 = 6,
};

enum class WritingMode { kHorizontal, kVertical };

// The style a caller asks of a font.
enum class FontStyleBit : std::uint32_t {
  kFixedPitch = 0x0001,
  kSerif = 0x0002,
  kSymbolic = 0x0004,
  kGlyphIndices = 0x0008,  // the text's units are glyph indices, not characters
  kBold = 0x0010,
  kItalic = 0x0020,
  kVertical = 0x0040,
  kJapaneseForAnyCharset = 0x0080,  // a Japanese collection may be used whatever the character set
  kNeverEmbed = 0x0100,
};

struct FontStyle {
  std::uint32_t bits = 0;
  bool Has(FontStyleBit bit) const { return (bits & static_cast<std::uint32_t>(bit)) != 0; }
};

// What a caller allows the writer of fonts.
enum class FontOption : std::uint32_t {
  kEmbed = 0x1,
  kSubset = 0x2,
  kCidKeyed = 0x4,
};

struct FontOptions {
  std::uint32_t bits = 0;
  bool Has(FontOption option) const { return (bits & static_cast<std::uint32_t>(option)) != 0; }
};

// How a font goes into the file: the values 0, 2, 3, 6 and 7 occur.
enum class EmbedBit : std::uint16_t {
  kSubset = 0x1,
  kEmbedded = 0x2,
  kCidKeyed = 0x4,
};

struct EmbedMode {
  std::uint16_t bits = 0;
  bool Has(EmbedBit bit) const { return (bits & static_cast<std::uint16_t>(bit)) != 0; }
  void Add(EmbedBit bit) { bits = static_cast<std::uint16_t>(bits | static_cast<std::uint16_t>(bit)); }
};

// Character sets of fonts, numbered as Windows numbers them; the CJK ones matter here.
inline constexpr std::uint8_t kDefaultCharset = 1;
inline constexpr std::uint8_t kShiftJisCharset = 128;
inline constexpr std::uint8_t kHangulCharset = 129;
inline constexpr std::uint8_t kJohabCharset = 130;
inline constexpr std::uint8_t kGb2312Charset = 134;
inline constexpr std::uint8_t kBig5Charset = 136;

// Whether text of the character set is written in one or two bytes a character.
inline bool IsDoubleByteCharset(std::uint8_t charset) {
  return charset == kShiftJisCharset || charset == kHangulCharset || charset == kJohabCharset ||
         charset == kGb2312Charset || charset == kBig5Charset;
}

}  // namespace zel::pivra::marking
