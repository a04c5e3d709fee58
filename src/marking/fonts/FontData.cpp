/*
 * Reads embedding rights and family bytes at fixed offsets of the 'OS/2' table, and sorts
 * characters by their length in a CJK code page. GetEmbeddingRights returns masked bits that the
 * two predicates then test without going back to the font.
 */
#include "marking/fonts/FontData.h"

#include "marking/fonts/ByteCursor.h"
#include "marking/fonts/FontKinds.h"
#include "processor/core/TextConversion.h"

namespace zel::pivra::marking {

namespace {

using platform::TableTag;

constexpr std::uint16_t kRestrictedLicence = 0x0002;
constexpr std::uint16_t kLicenceBits = 0x000E;
constexpr std::uint16_t kNoSubsetting = 0x0100;
constexpr std::uint16_t kBitmapOnly = 0x0200;

}  // namespace

unsigned CharsetToCodePage(std::uint8_t charset) {
  switch (charset) {
    case kShiftJisCharset:
      return 932;
    case kHangulCharset:
    case kJohabCharset:
      return 949;
    case kGb2312Charset:
      return 936;
    case kBig5Charset:
      return 950;
    default:
      return 0;
  }
}

bool IsDoubleByteCharacter(char16_t character, std::uint8_t charset) {
  const unsigned codePage = CharsetToCodePage(charset);
  if (codePage == 0) return false;
  // In code page 932 the hiragana U+3042 takes two bytes, while the letter A and the half-width
  // katakana U+FF71 take one.
  return processor::WideToMultiByte(std::u16string_view(&character, 1), codePage).size() == 2;
}

std::uint16_t GetEmbeddingRights(const platform::FontTables& font) {
  const std::string os2 = font.Table(TableTag("OS/2"));
  // fsType fills bytes 8 and 9, after the version and three other 16-bit fields.
  if (os2.size() < 10) return 0;
  ByteCursor data(os2);
  const std::uint16_t version = data.U16();
  data.Skip(6);
  const std::uint16_t type = data.U16();
  // A value of 0x0104 gives 0x0004 in a version 2 table, which allows subsetting, but stays 0x0104
  // from version 3 on.
  return static_cast<std::uint16_t>(type & (version < 3 ? kLicenceBits : kLicenceBits | kNoSubsetting | kBitmapOnly));
}

bool IsEmbeddable(std::uint16_t rights) {
  // Restricted means that 2 is the only licence bit set: 0x0006 also grants a milder right and
  // passes.
  return (rights & kLicenceBits) != kRestrictedLicence && (rights & kBitmapOnly) == 0;
}

bool IsSubsettable(std::uint16_t rights) { return (rights & kNoSubsetting) == 0; }

std::optional<FamilyBytes> ReadFamilyBytes(const platform::FontTables& font) {
  const std::string os2 = font.Table(TableTag("OS/2"));
  // Twelve bytes from offset 30 end at 42.
  if (os2.size() < 42) return std::nullopt;
  FamilyBytes bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(os2[30 + i]);
  return bytes;
}

}  // namespace zel::pivra::marking
