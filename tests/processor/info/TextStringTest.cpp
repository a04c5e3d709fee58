/*
 * Checks the conversion between the bytes of a PDF text string and UTF-16 in both directions.
 * Decoding chooses the form by the leading mark and falls back to PDFDocEncoding without one,
 * while encoding writes marked big-endian UTF-16.
 */
#include <gtest/gtest.h>

#include <vector>

#include "processor/info/TextString.h"

namespace zel::pivra::processor {
namespace {

struct Decoding {
  std::string_view bytes;
  std::u16string text;
};

TEST(TextString, DecodesEachFormOfTextString) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the zero bytes, at which a plain C string would end. A lone FE is no
  // complete mark, so it reads as the letter þ.
  const std::vector<Decoding> cases = {
      {"\xFE\xFF\x00\x41\x00\x42"sv, u"AB"},
      {"\xFF\xFE\x41\x00\x42\x00"sv, u"AB"},
      {"\xFE\xFF\x00\x41\x00"sv, u"A"},                                           // an odd last byte is ignored
      {"\xFE\xFF\xD8\x3D\xDE\x00\x00\x00\x00\x43"sv, std::u16string(u"😀\0C"sv)},  // surrogates and zeros kept
      {"\xFE\xFF"sv, u""},                                                        // a mark alone
      {"\xFF\xFE"sv, u""},
      {"\xEF\xBB\xBF"sv, u""},
      {"\xEF\xBB\xBF"
       "Zpr\xC3\xA1va \xF0\x9F\x98\x80"sv,
       u"Zpráva 😀"},
      {"\xFE"sv, u"þ"},
      {"AB\x00"
       "C"sv,
       u"AB"},  // a single-byte text ends at a zero
      // PDFDocEncoding where it differs from Windows-1252 and Latin-1.
      {"\x18\x19\x1F\x80\x84\x8D\x8E\x90\x93\x9E\xA0"sv, u"˘ˇ˜•—“”’ﬁž€"},
      {"\x7F\x9F\xAD"sv, u"\uFFFD\uFFFD\uFFFD"},
      {"caf\xE9 \x09\x0A"sv, u"café \t\n"},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(TextBytesToWide(bytes), text) << ::testing::PrintToString(std::string(bytes));
  }
}

TEST(TextString, EncodesAsMarkedUtf16BigEndian) {
  using namespace std::string_view_literals;
  const std::u16string text = u"A é 😀";
  // 😀 is U+1F600, beyond 16 bits, so it becomes the surrogate pair D83D DE00.
  EXPECT_EQ(EncodeUtf16TextString(text), "\xFE\xFF\x00\x41\x00\x20\x00\xE9\x00\x20\xD8\x3D\xDE\x00"sv);
  EXPECT_EQ(TextBytesToWide(EncodeUtf16TextString(text)), text);
  // An empty text still gets its mark.
  EXPECT_EQ(EncodeUtf16TextString(u""), "\xFE\xFF");
}

}  // namespace
}  // namespace zel::pivra::processor
