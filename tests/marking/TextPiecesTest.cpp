/*
 * Checks the small conversions that marking relies on when it writes page content: numbers and
 * colours to operands, page tokens to page numbers, and addresses to URI bytes. It also pins the
 * width tables of the standard fonts, first through the per-code widths that marking uses and then
 * through the glyph lists and metrics. The tests share no state, and each compares exact text or
 * widths.
 */
#include <gtest/gtest.h>
#include <tables/GlyphList.h>
#include <tables/StandardFonts.h>

#include "marking/Colour.h"
#include "marking/NumberText.h"
#include "marking/PageTokens.h"
#include "marking/annotations/UriText.h"
#include "marking/fonts/StandardFont.h"
#include "objects/ZosSink.h"

namespace zel::pivra::marking {
namespace {

using processor::prcDefaultFont;

// The fifth decimal rounds the fourth: 0.00005 becomes 0.0001, and 128 / 255 = 0.50196 becomes
// 0.5020, written without its last zero.
TEST(NumberText, RoundsToFourDecimalsAndDropsTrailingZeros) {
  const std::pair<double, const char*> real[] = {
      {12.5, "12.5"}, {3, "3"},        {0.123456, "0.1235"}, {200.00004, "200"},
      {-2.3, "-2.3"}, {-0.00001, "0"}, {0.00005, "0.0001"},  {128 / 255.0, "0.502"}};
  for (const auto& [value, text] : real) EXPECT_EQ(FormatReal(value), text) << value;
  // FormatReal2 differs from FormatReal in the sign of a negative number that rounds to zero:
  // -0.00001 gives "-0" here and "0" above.
  const std::pair<double, const char*> real2[] = {
      {12.5, "12.5"}, {100, "100"}, {1.23456, "1.2346"}, {0.00004, "0"}, {-0.00001, "-0"}};
  for (const auto& [value, text] : real2) EXPECT_EQ(FormatReal2(value), text) << value;
}

TEST(Colour, TheHighByteMeansNone) {
  // Red is the lowest byte and blue the third: 0x80 there is 128, and 128 / 255 is written as
  // 0.502.
  EXPECT_EQ(ColourOperands(*ColourFromValue(0x000000FF)), "1 0 0");
  EXPECT_EQ(ColourOperands(*ColourFromValue(0x00800000)), "0 0 0.502");
  EXPECT_FALSE(ColourFromValue(0x01000000));
}

TEST(PageTokens, ReplacesBothTokensWithoutOverlap) {
  std::string text = "%p%p of %pp";
  // The search goes on behind each number it puts in, so "%pp" becomes "3p" and its last letter
  // stays.
  ReplaceTokenWithNumber(text, "%p", 3);
  EXPECT_EQ(text, "33 of 3p");
  const PageTextTemplate page(u"Page %p of %P\n\u4E00", 10);
  EXPECT_TRUE(page.HasPageToken());
  // ForPage takes an index from zero, so 2 prints as page 3. The line break and U+4E00 each become
  // a question mark.
  EXPECT_EQ(page.ForPage(2), "Page 3 of 10??");
  // The total alone is the same on every page, so it does not count as a page token.
  EXPECT_FALSE(PageTextTemplate(u"%P pages", 4).HasPageToken());
}

TEST(StandardFont, WidthsFollowTheEncodingOfEachFont) {
  const auto& helvetica = GetStandardFont(prcDefaultFont::kHelvetica);
  EXPECT_EQ(helvetica.baseFont, "Helvetica");
  EXPECT_EQ(helvetica.widths[' '], 278);
  EXPECT_EQ(helvetica.widths['7'], 556);
  EXPECT_EQ(helvetica.widths['A'], 667);
  EXPECT_EQ(helvetica.widths[233], 556);  // eacute
  // Codes without a printable character still have widths: 10 takes that of the space, 278, and
  // 129 that of the bullet, 350.
  EXPECT_EQ(helvetica.widths[10], 278);
  EXPECT_EQ(helvetica.widths[129], 350);
  EXPECT_EQ(helvetica.widths[128], 556);  // Euro
  // A and B are 667 thousandths each, so at size 10 the width is 1334 * 10 / 1000.
  EXPECT_DOUBLE_EQ(TextWidth(helvetica, "AB", 10), 13.34);
  EXPECT_EQ(GetStandardFont(prcDefaultFont::kHelveticaBold).widths['A'], 722);
  EXPECT_EQ(GetStandardFont(prcDefaultFont::kTimesRoman).widths['A'], 722);
  EXPECT_EQ(GetStandardFont(prcDefaultFont::kTimesRoman).widths['0'], 500);
  for (const auto width : GetStandardFont(prcDefaultFont::kCourierOblique).widths) EXPECT_EQ(width, 600);
  const auto& symbol = GetStandardFont(prcDefaultFont::kSymbol);
  // Symbol has an encoding of its own, so its widths must not be looked up by WinAnsi codes.
  EXPECT_FALSE(symbol.winAnsi);
  EXPECT_EQ(symbol.widths[5], 250);
  EXPECT_EQ(symbol.widths[255], 0);
  EXPECT_EQ(GetStandardFont(prcDefaultFont::kZapfDingbats).widths[' '], 278);
  // A value outside the enumeration throws instead of falling back to some font.
  EXPECT_THROW(GetStandardFont(static_cast<prcDefaultFont>(14)), processor::CPDFProcException);
}

TEST(Tables, GlyphNamesAndMetricsComeFromThePublishedLists) {
  EXPECT_EQ(tables::GlyphNameToUnicode("Aacute"), u"\u00C1");
  EXPECT_EQ(tables::GlyphNameToUnicode("a100"), u"\u275E");  // ZapfDingbats
  // One glyph name can stand for two characters, which is why the result is a string.
  EXPECT_EQ(tables::GlyphNameToUnicode("dalethatafpatah"), u"\u05D3\u05B2");
  // Only listed names are known. The "uni" form is not worked out from its digits and gives empty
  // text.
  EXPECT_TRUE(tables::GlyphNameToUnicode("uni0041").empty());
  ASSERT_EQ(tables::StandardFonts().size(), 14u);
  EXPECT_EQ(tables::StandardFonts()[13].fontName, "ZapfDingbats");
  const auto* courier = tables::FindStandardFont("Courier");
  ASSERT_TRUE(courier);
  EXPECT_TRUE(courier->fixedPitch);
  EXPECT_EQ(tables::GlyphWidth(*courier, "Euro"), 600);
  // An unknown glyph gives no value, which callers can tell from a width of zero.
  EXPECT_EQ(tables::GlyphWidth(*courier, "no-such-glyph"), std::nullopt);
  EXPECT_EQ(tables::GlyphWidth(*tables::FindStandardFont("Times-Roman"), "A"), 722);
  EXPECT_FALSE(tables::FindStandardFont("Arial"));
}

TEST(UriText, PercentEncodesWhatIsNotAscii) {
  EXPECT_EQ(UriBytes(u"https://example.org/a(b)?c=1"), "https://example.org/a(b)?c=1");
  // Characters beyond ASCII are written as their UTF-8 bytes, in the host as well as in the path,
  // and the space is encoded too: U+4F8B becomes E4 BE 8B.
  EXPECT_EQ(UriBytes(u"https://例え.jp/ä b"), "https://%E4%BE%8B%E3%81%88.jp/%C3%A4%20b");
}

}  // namespace
}  // namespace zel::pivra::marking
