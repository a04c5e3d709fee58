// How the codes of shown strings become text: ToUnicode maps, encodings and glyph names, CMaps and the
// CID tables of the Resource folder.
#include <gtest/gtest.h>

#include <sstream>

#include "content/ContentFixture.h"
#include "content/fonts/CMap.h"
#include "content/fonts/FontCache.h"
#include "content/fonts/FontMetrics.h"
#include "content/layout/LayoutFixture.h"
#include "content/layout/PageLayoutContext.h"
#include "content/output/TextExtraction.h"
#include "objects/ZosDocIndex.h"
#include "support/PdfBuilder.h"

namespace zel::pivra::testing {
namespace {

std::string ToUnicode(std::string_view body) {
  return Stream("/CIDInit /ProcSet findresource begin begincmap 1 begincodespacerange <00> <FF> endcodespacerange " +
                std::string(body) + " endcmap");
}

// A ToUnicode stream that copies the predefined Identity-H CMap: it numbers every two-byte code by itself.
std::string IdentityCMapCopy() {
  return Stream(
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CIDSystemInfo << /Registry (Adobe) "
      "/Ordering (Identity) /Supplement 0 >> def /CMapName /Identity-H def /CMapType 1 def "
      "1 begincodespacerange <0000> <FFFF> endcodespacerange 1 begincidrange <0000> <FFFF> 0 endcidrange "
      "endcmap CMapName currentdict /CMap defineresource pop end end");
}

TEST(FontMetrics, DescriptorsAreWholeButStemVAndFamiliesMapToTheStandardFonts) {
  ScratchFolder folder;
  PdfBuilder pdf = SimpleDocument(1);
  pdf.Add(
      "<< /Ascent 905.7 /Descent -212.5 /StemV 87.5 /AvgWidth 441.5 /MaxWidth 1000 /Flags 32 "
      "/FontBBox [1000 -300 -200 900.9] >>");
  const std::string path = folder.Path("descriptor.pdf");
  pdf.WriteTo(path);
  const auto index = objects::ZosDocIndex::Open(path, "");
  const content::ZELFontMetrics m =
      content::LoadFontDescriptor(objects::ZosHandle(index, index->Doc().GetObject(4), 4));
  EXPECT_EQ(m.ascent, 905);
  EXPECT_EQ(m.descent, -212);
  EXPECT_EQ(m.stemV, 87.5);
  EXPECT_EQ(m.avgWidth, 0);  // only an integer counts
  EXPECT_EQ(m.maxWidth, 1000);
  EXPECT_EQ(m.flags, 32);
  EXPECT_EQ(m.fontBBox.left, -200);
  EXPECT_EQ(m.fontBBox.top, 900);
  EXPECT_EQ(m.fontBBox.right, 1000);
  EXPECT_EQ(m.fontBBox.bottom, -300);

  const std::pair<const char*, const char*> names[] = {
      {"Arial,BoldItalic", "Helvetica-BoldOblique"},
      {"ArialBoldItalic", "Helvetica-BoldOblique"},
      {"Arial-ItalicMT", "Helvetica-Oblique"},
      {"TimesNewRomanPS-ItalicBold", "Times-Italic"},
      {"TimesNewRoman,Bold", "Times-Bold"},
      {"CourierNew", "Courier"},
      {"Verdana", "Verdana"},
  };
  for (const auto& [name, standard] : names) EXPECT_EQ(content::MapToStandardName(name), standard) << name;
  content::ZELFontMetrics symbol;
  EXPECT_TRUE(content::GetStandardFontMetrics("Symbol", symbol));
  EXPECT_EQ(symbol.ascent, 0);
  EXPECT_FALSE(content::GetStandardFontMetrics("helvetica", symbol));
  EXPECT_FALSE(content::GetStandardFontMetrics("Helvetica,Bold", symbol));
}

TEST(FontDecoding, ToUnicodeIsReadWhole) {
  ScratchFolder folder;
  // Array destinations, several units for one code, a surrogate pair, and a NUL that never reaches the text.
  const std::string map = ToUnicode(
      "2 beginbfrange <41> <42> [<00660066> <D835DC00>] <43> <44> <0078> endbfrange "
      "2 beginbfchar <45> <00660069> <46> <0000> endbfchar");
  const std::string font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode 5 0 R >>";
  const std::string path = OnePageDocument(folder, "BT /F1 12 Tf 72 700 Td (ABCDEF) Tj ET", font, "", {map});
  EXPECT_EQ(PageText(path), "ff\xF0\x9D\x90\x80xyfi");
}

// Ranges that end at the last code of four bytes end there, a list of texts too: a text left over goes to no
// code, none wraps round to code 0, and the map reads on.
TEST(FontDecoding, ToUnicodeRangesEndAtTheTopOfTheCodeSpace) {
  ScratchFolder folder;
  const std::string spaces = "1 begincodespacerange <00000000> <FFFFFFFF> endcodespacerange ";
  const std::string font =
      "<< /Type /Font /Subtype /Type0 /BaseFont /Foo /Encoding 7 0 R /ToUnicode 5 0 R /DescendantFonts [6 0 R] >>";
  const std::string descendant =
      "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Foo /DW 500 "
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> >>";
  const std::string encoding = Stream("/CIDInit /ProcSet findresource begin begincmap " + spaces + "endcmap");
  const struct {
    const char* ranges;
    const char* codes;
    const char* text;
  } cases[] = {
      {"1 beginbfrange <FFFFFFFF> <FFFFFFFF> <0041> endbfrange 1 beginbfchar <00000000> <0042> endbfchar",
       "<FFFFFFFF00000000>", "AB"},
      {"1 beginbfrange <FFFFFFFE> <FFFFFFFF> [<0041> <0042> <0043>] endbfrange", "<FFFFFFFEFFFFFFFF00000000>", "AB"},
  };
  for (const auto& [ranges, codes, text] : cases) {
    const std::string map = Stream("/CIDInit /ProcSet findresource begin begincmap " + spaces + ranges + " endcmap");
    const std::string content = "BT /F1 12 Tf 72 700 Td " + std::string(codes) + " Tj ET";
    EXPECT_EQ(PageText(OnePageDocument(folder, content, font, "", {map, descendant, encoding})), text) << ranges;
  }
}

// A map written with the operators of a CID map gives each code the unit of its number; a number that is
// no character leaves the code to the encoding.
TEST(FontDecoding, ToUnicodeOfCidOperatorsGivesTheUnitsOfTheirNumbers) {
  ScratchFolder folder;
  const std::string map =
      ToUnicode("1 begincidrange <41> <42> 946 endcidrange 2 begincidchar <43> 8364 <44> 55296 endcidchar");
  const std::string font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode 5 0 R >>";
  EXPECT_EQ(PageText(OnePageDocument(folder, "BT /F1 12 Tf 72 700 Td (ABCD) Tj ET", font, "", {map})),
            "\xCE\xB2\xCE\xB3\xE2\x82\xAC"
            "D");
}

TEST(FontDecoding, ToUnicodeComesBeforeDifferencesAndTheEncodingServesTheRest) {
  ScratchFolder folder;
  const std::string map = ToUnicode("1 beginbfchar <01> <0051> endbfchar");
  const std::string font =
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode 5 0 R "
      "/Encoding << /Type /Encoding /Differences [1 /A 2 /B] >> >>";
  const std::string path = OnePageDocument(folder, "BT /F1 12 Tf 72 700 Td (\\001\\002C) Tj ET", font, "", {map});
  EXPECT_EQ(PageText(path), "QBC");
}

TEST(FontDecoding, DifferencesNamesGoThroughTheWholeGlyphList) {
  ScratchFolder folder;
  const std::string font =
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
      "/Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences [1 /ff /ffi /uni00C5 /f_l /A.sc] >> >>";
  const std::string path = OnePageDocument(folder, "BT /F1 12 Tf 72 700 Td (\\001\\002\\003\\004\\005z) Tj ET", font);
  EXPECT_EQ(PageText(path),
            "ffffi\xC3\x85"
            "flAz");
}

// Numeric glyph names stand for the base encoding's glyph at their number; one name with a hex digit
// makes the whole array hexadecimal, and a name of the glyph list is taken as it is.
TEST(FontDecoding, NumericGlyphNamesOfDifferencesTakeTheBaseGlyphAtTheirNumber) {
  ScratchFolder folder;
  const std::string font =
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
      "/Encoding << /BaseEncoding /WinAnsiEncoding /Differences [1 /G41 /G5A /C61 /MT4a /Cacute] >> >>";
  const std::string path = OnePageDocument(folder, "BT /F1 12 Tf 72 700 Td (\\001\\002\\003\\004\\005) Tj ET", font);
  EXPECT_EQ(PageText(path), "AZaJ\xC4\x86");
}

TEST(FontDecoding, WinAnsiHasZcarons) {
  ScratchFolder folder;
  const std::string font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
  EXPECT_EQ(PageText(OnePageDocument(folder, "BT /F1 12 Tf 72 700 Td (\\216\\236) Tj ET", font)), "\xC5\xBD\xC5\xBE");
}

TEST(FontDecoding, CompositeFontsKeyToUnicodeByCodeAndAcceptWidthsOfZero) {
  ScratchFolder folder;
  const std::string map =
      Stream("1 begincodespacerange <0000> <FFFF> endcodespacerange 1 beginbfrange <0101> <0102> <0041> endbfrange");
  const std::string font =
      "<< /Type /Font /Subtype /Type0 /BaseFont /X /Encoding /Identity-H /ToUnicode 5 0 R "
      "/DescendantFonts [6 0 R] >>";
  const std::string descendant =
      "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /X /W [1 [500] 257 258 0 300 300 600] "
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> >>";
  const std::string path =
      OnePageDocument(folder, "BT /F1 12 Tf 72 700 Td <01010102> Tj ET", font, "", {map, descendant});
  EXPECT_EQ(PageText(path), "AB");
}

// Widths are numbers of any size; ones beyond the range of integers, of codes that the page does not show,
// leave the text as it is.
TEST(FontDecoding, WidthsOfAnySizeKeepTheText) {
  ScratchFolder folder;
  const std::string simple =
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 32 /LastChar 67 /Widths [5.7e10 "
      "-90000000000 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 600 600 1e300] >>";
  EXPECT_EQ(PageText(OnePageDocument(folder, "BT /F1 12 Tf 72 700 Td (AB) Tj ET", simple)), "AB");
  const std::string map =
      Stream("1 begincodespacerange <0000> <FFFF> endcodespacerange 1 beginbfrange <0101> <0102> <0041> endbfrange");
  const std::string composite =
      "<< /Type /Font /Subtype /Type0 /BaseFont /X /Encoding /Identity-H /ToUnicode 5 0 R /DescendantFonts [6 0 R] >>";
  const std::string descendant =
      "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /X /DW 1e12 /W [1 [-7e15 4e10] 257 [500 500]] "
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> >>";
  EXPECT_EQ(
      PageText(OnePageDocument(folder, "BT /F1 12 Tf 72 700 Td <01010102> Tj ET", composite, "", {map, descendant})),
      "AB");
}

// A ToUnicode entry that names the identity CMap, where a stream belongs, or a stream that copies it, gives
// numbers where texts belong. In a font whose collection has no table (Adobe-Identity) each two-byte code is then
// its own UTF-16 unit, half of a surrogate pair standing for no character; a font of a collection with a table
// of its own reads its text from that table, whatever encoding turns its codes into CIDs. Neither font is
// embedded, and the descendant is found through a reference.
TEST(FontDecoding, ToUnicodeNumbersServeOnlyFontsWithoutACollectionTable) {
  ScratchFolder folder;
  const std::string descriptor =
      "<< /Type /FontDescriptor /FontName /Foo /Flags 6 /FontBBox [0 -141 1000 859] /Ascent 859 /Descent -141 "
      "/CapHeight 709 /ItalicAngle 0 /StemV 69 >>";
  const struct {
    const char* ordering;
    const char* encoding;
    const char* toUnicode;
    const char* codes;
    const char* text;
  } cases[] = {
      {"Identity", "Identity-H", "/Identity-H", "<00480065006c0142006fD800>", "Hel\xC5\x82o"},
      {"Identity", "Identity-H", "/Identity-V", "<00480065006c0142006fD800>", "Hel\xC5\x82o"},
      {"Identity", "Identity-H", "5 0 R", "<00480065006c0142006fD800>", "Hel\xC5\x82o"},
      {"Japan1", "Identity-H", "/Identity-H", "<0CD4>", "\xE6\x97\xA5"},
      {"Japan1", "Identity-H", "5 0 R", "<0CD4>", "\xE6\x97\xA5"},
      {"Japan1", "90ms-RKSJ-H", "/Identity-H", "<93fa>", "\xE6\x97\xA5"},
      {"Japan1", "90ms-RKSJ-H", "5 0 R", "<93fa>", "\xE6\x97\xA5"},
  };
  for (const auto& [ordering, encoding, toUnicode, codes, text] : cases) {
    const std::string font = "<< /Type /Font /Subtype /Type0 /BaseFont /Foo /Encoding /" + std::string(encoding) +
                             " /ToUnicode " + toUnicode + " /DescendantFonts 6 0 R >>";
    const std::string descendant =
        "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /Foo /DW 1000 /FontDescriptor 8 0 R "
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (" +
        std::string(ordering) + ") /Supplement 2 >> >>";
    const std::string content = "BT /F1 24 Tf 72 700 Td " + std::string(codes) + " Tj ET";
    const std::string path =
        OnePageDocument(folder, content, font, "", {IdentityCMapCopy(), "[7 0 R]", descendant, descriptor});
    EXPECT_EQ(PageText(path), text) << ordering << " " << encoding << " " << toUnicode;
  }
}

TEST(FontDecoding, JapaneseTextNeedsNoSetUp) {
  ScratchFolder folder;
  // A predefined CMap and the collection's CID table, both from the Resource folder; the vertical CMap
  // falls back on its horizontal one.
  for (const char* cmap : {"UniJIS-UCS2-H", "UniJIS-UCS2-V"}) {
    const std::string font = "<< /Type /Font /Subtype /Type0 /BaseFont /Ryumin-Light /Encoding /" + std::string(cmap) +
                             " /DescendantFonts [5 0 R] >>";
    const std::string descendant =
        "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /Ryumin-Light "
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (Japan1) /Supplement 2 >> /FontDescriptor 6 0 R >>";
    const std::string descriptor =
        "<< /Type /FontDescriptor /FontName /Ryumin-Light /Flags 6 /FontBBox [0 -141 1000 859] /Ascent 859 "
        "/Descent -141 /CapHeight 709 /ItalicAngle 0 /StemV 69 >>";
    const std::string path =
        OnePageDocument(folder, "BT /F1 12 Tf 72 700 Td <3042 65E5 672C> Tj ET", font, "", {descendant, descriptor});
    const std::string text = PageText(path);
    for (const char* character : {"\xE3\x81\x82", "\xE6\x97\xA5", "\xE6\x9C\xAC"}) {
      EXPECT_NE(text.find(character), std::string::npos) << cmap << ": " << text;
    }
  }
}

// Every CMap that ISO 32000-1 (Table 118) predefines is known by its name and read from the Resource folder,
// and shows its collection's text, two bytes a code or four, horizontally and vertically.
TEST(FontDecoding, EveryPredefinedCMapIsRead) {
  const std::string predefined =
      "GB-EUC-H GB-EUC-V GBpc-EUC-H GBpc-EUC-V GBK-EUC-H GBK-EUC-V GBKp-EUC-H GBKp-EUC-V GBK2K-H GBK2K-V "
      "UniGB-UCS2-H UniGB-UCS2-V UniGB-UTF16-H UniGB-UTF16-V B5pc-H B5pc-V HKscs-B5-H HKscs-B5-V ETen-B5-H "
      "ETen-B5-V ETenms-B5-H ETenms-B5-V CNS-EUC-H CNS-EUC-V UniCNS-UCS2-H UniCNS-UCS2-V UniCNS-UTF16-H "
      "UniCNS-UTF16-V 83pv-RKSJ-H 90ms-RKSJ-H 90ms-RKSJ-V 90msp-RKSJ-H 90msp-RKSJ-V 90pv-RKSJ-H Add-RKSJ-H "
      "Add-RKSJ-V EUC-H EUC-V Ext-RKSJ-H Ext-RKSJ-V H V UniJIS-UCS2-H UniJIS-UCS2-V UniJIS-UCS2-HW-H "
      "UniJIS-UCS2-HW-V UniJIS-UTF16-H UniJIS-UTF16-V KSC-EUC-H KSC-EUC-V KSCms-UHC-H KSCms-UHC-V "
      "KSCms-UHC-HW-H KSCms-UHC-HW-V KSCpc-EUC-H UniKS-UCS2-H UniKS-UCS2-V UniKS-UTF16-H UniKS-UTF16-V "
      "Identity-H Identity-V";
  content::FontCache cache(PIVRA_RESOURCE_FOLDER, objects::ZosHandle());
  std::istringstream names(predefined);
  for (std::string name; names >> name;) {
    const int id = content::FindPredefinedCMap(name);
    ASSERT_GE(id, 0) << name;
    EXPECT_NE(cache.GetCMap(id), nullptr) << name;
    EXPECT_EQ(id % 2 == 1, name.back() == 'V') << name;
  }

  ScratchFolder folder;
  const struct Case {
    const char* cmap;
    const char* ordering;
    const char* codes;
    const char* text;
  } cases[] = {
      {"GBKp-EUC-H", "GB1", "<ced2c3c7>", "\xE6\x88\x91\xE4\xBB\xAC"},
      {"HKscs-B5-V", "CNS1", "<a4a4a4e5>", "\xE4\xB8\xAD\xE6\x96\x87"},
      {"UniJIS-UTF16-H", "Japan1", "<65e5672cd840dc0b>", "\xE6\x97\xA5\xE6\x9C\xAC\xF0\xA0\x80\x8B"},
      {"UniKS-UTF16-H", "Korea1", "<d55cad6d>", "\xED\x95\x9C\xEA\xB5\xAD"},
  };
  for (const Case& c : cases) {
    const std::string font = "<< /Type /Font /Subtype /Type0 /BaseFont /Song /Encoding /" + std::string(c.cmap) +
                             " /DescendantFonts [5 0 R] >>";
    const std::string descendant =
        "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /Song /CIDSystemInfo << "
        "/Registry (Adobe) /Ordering (" +
        std::string(c.ordering) + ") /Supplement 4 >> /FontDescriptor 6 0 R >>";
    const std::string descriptor =
        "<< /Type /FontDescriptor /FontName /Song /Flags 6 /FontBBox [0 -141 1000 859] /Ascent 859 "
        "/Descent -141 /CapHeight 709 /ItalicAngle 0 /StemV 69 >>";
    const std::string content = "BT /F1 12 Tf 72 700 Td " + std::string(c.codes) + " Tj ET";
    const std::string text = PageText(OnePageDocument(folder, content, font, "", {descendant, descriptor}));
    EXPECT_EQ(text, c.text) << c.cmap;
  }
}

TEST(FontDecoding, FontsThatAreNotUsedDoNotFailThePage) {
  ScratchFolder folder;
  const std::string broken = "<< /Type /Font /Subtype /Type0 /DescendantFonts 7 >>";
  PdfBuilder pdf;
  pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 " +
          std::string(kHelvetica) + " /Bad " + broken + " >> /ColorSpace << /P /Pattern >> >> >>");
  pdf.Add(Stream("/P cs BT /F1 12 Tf 72 700 Td (Fine) Tj ET"));
  const std::string path = folder.Path("unused.pdf");
  pdf.WriteTo(path);
  EXPECT_EQ(PageText(path), "Fine");
}

// A Type 3 font's box that cannot hold its glyphs (all zeros, or the unit square that producers write when
// they know none) tells nothing of their size: the advances do, at whatever scale the font matrix sets them. A
// matrix that turns glyph space upside down puts the glyphs below their baseline there and above it on the page:
// their phrase reaches as high as they do, so that it stays on a page whose edge cuts off their foot.
TEST(FontDecoding, Type3FontsAreShownWhateverTheirBoxAndMatrix) {
  ScratchFolder folder;
  const struct {
    const char* box;
    const char* matrix;
    const char* width;
    const char* content;
  } cases[] = {
      {"0 0 1 -1", "0.012 0 0 -0.012 0 0", "50", "BT /F1 10 Tf 72 700 Td (AB) Tj ET"},
      {"0 0 0 0", "1 0 0 1 0 0", "60", "BT /F1 0.2 Tf 72 700 Td (AB) Tj ET"},
      {"0 0 1 -1", "1 0 0 -1 0 0", "60", "BT /F1 0.2 Tf 1 0 0 -1 72 700 Tm (AB) Tj ET"},
      {"0 -2000 600 0", "0.001 0 0 -0.001 0 0", "600", "BT /F1 12 Tf 72 -10 Td (AB) Tj ET"},
  };
  for (const auto& [box, matrix, width, content] : cases) {
    const std::string font = "<< /Type /Font /Subtype /Type3 /FontBBox [" + std::string(box) + "] /FontMatrix [" +
                             matrix + "] /FirstChar 65 /LastChar 66 /Widths [" + width + " " + width +
                             "] /CharProcs << >> /Encoding << /Differences [65 /A /B] >> "
                             "/FontDescriptor << /Type /FontDescriptor /Flags 4 >> >>";
    EXPECT_EQ(PageText(OnePageDocument(folder, content, font)), "AB") << box << " / " << matrix;
  }
}

// A font that gives its text no height takes one em of it, and a glyph of no width the font's average: its
// words pass the clip, stand on their line with a space between them and are found by a rectangle, like those
// of any other font. A font box without height stands for the text's own: the font reaches no further above
// or below its text than that.
TEST(FontDecoding, FontsWithoutHeightOrWidthAreShown) {
  ScratchFolder folder;
  const std::string simpleText = "BT /F1 24 Tf 72 700 Td (Hello) Tj 1 0 0 1 150 700 Tm (world) Tj ET";
  const std::string cidText = "BT /F1 24 Tf 72 700 Td <00480065006c006c006f> Tj 1 0 0 1 300 400 Tm <0077006f> Tj ET";
  const std::string simple = "<< /Type /Font /Subtype /TrueType /BaseFont /Foo /FontDescriptor 5 0 R >>";
  const auto composite = [](std::string_view encoding) {
    return "<< /Type /Font /Subtype /Type0 /BaseFont /Foo /Encoding /" + std::string(encoding) +
           " /DescendantFonts [5 0 R] /ToUnicode 7 0 R >>";
  };
  const std::string descendant =
      "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Foo /FontDescriptor 6 0 R /DW 0 "
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> >>";
  const std::string flagsOnly = "<< /Type /FontDescriptor /FontName /Foo /Flags 32 >>";
  const std::string identity = TwoByteLatinToUnicode();
  std::string widths;
  for (int code = 32; code <= 119; ++code) widths += "500 ";
  const struct Case {
    const char* what;
    std::string content, font;
    std::vector<std::string> extra;
    const char* text;
  } cases[] = {
      {"flags only", simpleText, simple, {flagsOnly}, "Hello world"},
      {"all zero",
       simpleText,
       simple,
       {"<< /Type /FontDescriptor /FontName /Foo /Flags 32 /FontBBox [0 0 0 0] /Ascent 0 /CapHeight 0 /Descent 0 >>"},
       "Hello world"},
      {"box without height",
       simpleText,
       simple,
       {"<< /Type /FontDescriptor /FontName /Foo /Flags 32 /FontBBox [-100 0 900 0] /Ascent 750 /Descent -250 >>"},
       "Hello world"},
      {"type 3 below the baseline",
       simpleText,
       "<< /Type /Font /Subtype /Type3 /FontBBox [0 -100 500 0] /FontMatrix [0.001 0 0 0.001 0 0] /FirstChar 32 "
       "/LastChar 119 /Widths [" +
           widths + "] /CharProcs << >> /Encoding << /Differences [72 /H 100 /d /e 108 /l 111 /o 114 /r 119 /w] >> >>",
       {},
       "Hello world"},
      {"no default width", cidText, composite("Identity-H"), {descendant, flagsOnly, identity}, "Hello\nwo"},
      {"vertical", cidText, composite("Identity-V"), {descendant, flagsOnly, identity}, "Hello\nwo"},
  };
  for (const Case& c : cases) {
    PdfBuilder pdf;
    pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
    pdf.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 " +
            c.font + " >> >> >>");
    pdf.Add(Stream(c.content));
    for (const std::string& object : c.extra) pdf.Add(object);
    const std::string path = folder.Path(std::string(c.what) + ".pdf");
    pdf.WriteTo(path);
    EXPECT_EQ(PageText(path), c.text) << c.what;
    std::u16string selected;
    content::CPDF2Text().ExtractRegionToString(path, "", selected, 0, 50, 40, 560, 400);
    EXPECT_FALSE(selected.empty()) << c.what;
    const ConvertedPage converted = ConvertFile(path, content::kTextExtractionOptions, 0);
    ASSERT_FALSE(converted.page.fonts.empty()) << c.what;
    for (const content::CZDOCFont& font : converted.page.fonts) {
      EXPECT_EQ(font.ascentExcess, 0) << c.what;
      EXPECT_EQ(font.descentExcess, 0) << c.what;
    }
  }
}

}  // namespace
}  // namespace zel::pivra::testing
