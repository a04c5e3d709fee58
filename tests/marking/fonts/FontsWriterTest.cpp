/*
 * Selects fonts through a FontsWriter and checks both the PDF objects it writes and its answers
 * about the selected font. The options, the character set, the text and the font's own embedding
 * rights together decide the form: a simple WinAnsi font, glyph indices, a named CJK collection,
 * or Helvetica as the last resort. Encoding, width and delimiters depend on that decision, so they
 * are asked for after SelectFont. The output is kept in memory and searched as text.
 */
#include <gtest/gtest.h>

#include <regex>

#include "marking/fonts/FontFiles.h"
#include "marking/fonts/FontsWriter.h"
#include "processor/writing/PdfOutput.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::testing {
namespace {

using marking::FontKind;

// The style bit that makes the units of the selected text glyph indices instead of characters.
constexpr std::uint32_t kGlyphIndices = 0x0008;

// A writer of fonts into a PDF text of its own, over the installed fonts.
struct Fonts {
  // The order of the members matters: the writer refers to the output, and the fonts are built
  // from the writer and the installed fonts, so each must be constructed before its user and
  // destroyed after it.
  processor::StringOutput output;
  processor::CObjectsWriter writer{output, "fonts.pdf"};
  marking::InstalledFonts installed;
  marking::FontsWriter fonts;
  explicit Fonts(std::uint32_t options) : fonts(writer, installed, marking::FontOptions{options}) {}
  std::uint32_t Select(std::u16string_view face, std::uint8_t charset, std::u16string_view text,
                       std::uint32_t style = 0) {
    return fonts.SelectFont(face, marking::FontStyle{style}, charset, text);
  }
  int Objects() const {
    // Matches object headers only, since a reference ends in "0 R".
    const std::regex header(R"(\d+ 0 obj)");
    return static_cast<int>(
        std::distance(std::sregex_iterator(output.text.begin(), output.text.end(), header), std::sregex_iterator()));
  }
  bool Holds(std::string_view text) const { return output.text.find(text) != std::string::npos; }
};

TEST(FontsWriter, WritesWinAnsiTextAsASimpleTrueTypeFontEmbeddedAsAllowed) {
  REQUIRE_FONT(kDejaVuSans);
  Fonts plain(0);
  plain.Select(u"DejaVu Sans", 0, u"Sample");
  EXPECT_EQ(plain.fonts.Kind(), FontKind::kWinAnsi);
  EXPECT_EQ(plain.fonts.Embedding().bits, 0);
  EXPECT_EQ(plain.Objects(), 3);  // Widths, FontDescriptor, font
  EXPECT_TRUE(plain.Holds("/Subtype /TrueType\n/BaseFont /DejaVuSans\n/Encoding /WinAnsiEncoding"));
  EXPECT_FALSE(plain.Holds("/FontFile2"));
  EXPECT_EQ(plain.fonts.EncodeString(u'('), "\\(");
  // The character's WinAnsi code in octal: 0xE9 is 351. A character outside WinAnsi, as in the
  // next check, becomes code zero.
  EXPECT_EQ(plain.fonts.EncodeString(0x00E9), "\\351");
  EXPECT_EQ(plain.fonts.EncodeString(0x4E00), "\\000");
  EXPECT_EQ(plain.fonts.GetCharWidth(u'A'), 684);
  EXPECT_EQ(plain.fonts.GetOpenDelimiter(), '(');

  // With both options the font program is written as a fourth object, and the font's name gains a
  // subset tag.
  Fonts subset(0x1 | 0x2);
  subset.Select(u"DejaVu Sans", 0, u"Sample");
  EXPECT_EQ(subset.fonts.Embedding().bits, 3);
  EXPECT_EQ(subset.Objects(), 4);
  // The tag's "+" is escaped, as a name may hold it either way.
  EXPECT_TRUE(std::regex_search(subset.output.text, std::regex("/BaseFont /[A-Z]{6}#2bDejaVuSans\n")));
  EXPECT_TRUE(subset.Holds("/FontFile2 2 0 R"));
}

TEST(FontsWriter, WritesGlyphIndicesWhenCidKeyedOrWhenNoSimpleFontServes) {
  REQUIRE_FONT(kDejaVuSans);
  Fonts cid(0x1 | 0x4);
  cid.Select(u"DejaVu Sans", 0, u"AB");
  // The bits tell how the font was embedded and do not simply repeat the options: 0x1 | 0x4 gives
  // 6 here, while no options at all give 3 further down.
  EXPECT_EQ(cid.fonts.Embedding().bits, 6);
  EXPECT_EQ(cid.fonts.EncodeString(u'A'), "0024");
  // Glyph indices are written as hexadecimal digits, so the string needs angle brackets instead of
  // parentheses.
  EXPECT_EQ(cid.fonts.GetOpenDelimiter(), '<');
  // Widths are listed by glyph index: A is glyph 36, which is the 0024 that EncodeString returned.
  EXPECT_TRUE(cid.Holds("[\n36 [684]\n37 [686]\n]"));
  EXPECT_TRUE(cid.Holds("2 beginbfchar\n<0024> <0041>\n<0025> <0042>\nendbfchar\n"));
  EXPECT_TRUE(cid.Holds("/Encoding /Identity-H\n/DescendantFonts [ 4 0 R ]\n/ToUnicode 5 0 R"));

  // Text beyond WinAnsi is embedded even without the option; missing glyphs share one entry.
  Fonts beyond(0);
  // U+65E5 and U+65E6 are missing from the font and share glyph 0, and U+0416 occurs again in the
  // range. That leaves 150 + 1 = 151 entries, which are written as blocks of 100 and 51.
  std::u16string text = u"\x0416\x65E5\x65E6";
  for (char16_t unit = 0x0410; unit < 0x0410 + 150; ++unit) text += unit;
  beyond.Select(u"DejaVu Sans", 0, text);
  EXPECT_EQ(beyond.fonts.Kind(), FontKind::kIdentity);
  EXPECT_EQ(beyond.fonts.Embedding().bits, 3);
  EXPECT_EQ(beyond.fonts.EncodeString(0x65E5), "0000");
  EXPECT_TRUE(beyond.Holds("100 beginbfchar\n<0000> <0001>\n")) << "readers take at most 100 a block";
  EXPECT_TRUE(beyond.Holds("51 beginbfchar\n"));

  Fonts indices(0x1);
  // Here 0x24 means glyph 36, not the dollar sign, so it is encoded unchanged and mapped back to
  // the letter A.
  indices.Select(u"DejaVu Sans", 0, u"\x0024", kGlyphIndices);
  EXPECT_EQ(indices.fonts.EncodeString(0x24), "0024");
  EXPECT_TRUE(indices.Holds("<0024> <0041>")) << "the glyph's character for the ToUnicode map";
}

TEST(FontsWriter, NamesACollectionForCjkTextOfACjkCharacterSet) {
  REQUIRE_FONT(kMicroHei);
  Fonts fonts(0);
  // Charset 128 together with text that Japan1 covers selects the collection. No font program and
  // no ToUnicode map are written then, as the checks below confirm.
  fonts.Select(u"WenQuanYi Micro Hei", 128, u"\x65E5\x672C\x3000");
  EXPECT_EQ(fonts.fonts.Kind(), FontKind::kJapan1);
  // CID 633 of the Japan1 collection in hexadecimal.
  EXPECT_EQ(fonts.fonts.EncodeString(0x3000), "0279");
  EXPECT_EQ(fonts.fonts.GetCharWidth(0x3000), 1000);
  EXPECT_EQ(fonts.Objects(), 4);
  EXPECT_TRUE(fonts.Holds("/CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) /Supplement 4 >>"));
  EXPECT_FALSE(fonts.Holds("FontFile2"));
  EXPECT_FALSE(fonts.Holds("ToUnicode"));

  Fonts korean(0);
  // The style 0x0040 asks for vertical writing, which changes both the encoding's name and the
  // CIDs of units that have a vertical form.
  korean.Select(u"WenQuanYi Micro Hei", 130, u"\xAC00", 0x0040);
  EXPECT_EQ(korean.fonts.Kind(), FontKind::kKorea1);
  EXPECT_TRUE(korean.Holds("/Encoding /Identity-V"));
  EXPECT_EQ(korean.fonts.EncodeString(0x3001), "1f78") << "the vertical form, 8056";
}

TEST(FontsWriter, FallsBackWhenTheFontMayNotOrCannotBeEmbedded) {
  REQUIRE_FONT(kDejaVuSans);
  const ScratchFolder folder;
  // A restricted licence (fsType 2), and a 'head' of a version the subsetter does not read.
  WritePatchedFont(kDejaVuSans, folder / "restricted.ttf", "OS/2", 8, U16(2));
  WritePatchedFont(kDejaVuSans, folder / "unreadable.ttf", "head", 0, U32(0x00020000));
  for (const char* file : {"restricted.ttf", "unreadable.ttf"}) {
    // The setting lasts only as long as this object, so both writers are made and used within its
    // scope.
    const EudcFont eudc(folder.Root(), folder / file);
    Fonts simple(0x1 | 0x2);
    simple.Select(u"EUDC", 0, u"Sample");
    EXPECT_EQ(simple.fonts.Kind(), FontKind::kWinAnsi) << file;
    EXPECT_EQ(simple.fonts.Embedding().bits, 0) << file;
    // The font is named by the face that was asked for, not by the PostScript name in the file.
    EXPECT_TRUE(simple.Holds("/BaseFont /EUDC\n")) << file;
    EXPECT_FALSE(simple.Holds("/FontFile2")) << file;

    Fonts helvetica(0x1 | 0x2);
    // U+3000 is outside WinAnsi, so a simple font cannot show it, and glyph indices would need the
    // embedding that this file does not get. Helvetica is what remains, with an exclamation mark
    // for the character.
    helvetica.Select(u"EUDC", 0, u"\x3000");
    EXPECT_TRUE(helvetica.fonts.UsesStandardFont()) << file;
    EXPECT_TRUE(helvetica.Holds("/BaseFont /Helvetica /Encoding /WinAnsiEncoding")) << file;
    EXPECT_EQ(helvetica.fonts.EncodeString(0x3000), "!");
    EXPECT_EQ(helvetica.fonts.GetCharWidth(0x3000), 278) << "the width of what is drawn";
  }
}

TEST(FontsWriter, AnswersBeforeASelection) {
  Fonts fonts(0);
  // Without a selected font there is no width to give, and -1 cannot be mistaken for one. The
  // other answers still form a valid literal string.
  EXPECT_EQ(fonts.fonts.GetCharWidth(u'A'), -1);
  EXPECT_EQ(fonts.fonts.EncodeString(u'A'), "!");
  EXPECT_EQ(fonts.fonts.GetOpenDelimiter(), '(');
  EXPECT_EQ(fonts.fonts.GetCloseDelimiter(), ')');
}

}  // namespace
}  // namespace zel::pivra::testing
