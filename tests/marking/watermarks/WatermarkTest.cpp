/*
 * Runs the watermark processor on small PDFs and judges the files it writes from outside and from
 * within. Poppler's tools list the fonts, read the text back and render pages whose red pixels are
 * measured, while ZosDoc opens the output to compare resources and page content. Inputs and
 * outputs live in a scratch folder made for each test. Tests that need a particular font or
 * Poppler ask for it first, since the results depend on both.
 */
#include <cstdio>
#include <fstream>
#include <regex>

#include "marking/MarkingFixture.h"
#include "marking/fonts/FontFiles.h"
#include "objects/ZosModifier.h"

namespace zel::pivra::testing {
namespace {

using objects::ZosDoc;
using processor::CPDFProcessor;
using processor::prnWmarkAlignment;
using processor::prnWmarkHPosition;
using processor::prnWmarkVPosition;
using processor::prnWmarkZOrder;

// Red sits in the lowest byte, as in a Windows COLORREF.
constexpr unsigned long kRed = 0x0000FF;

// Returns what the command writes to standard output. A pipe that cannot be opened gives an empty
// string, which then fails the caller's comparison.
std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

// Drops the line breaks and the form feed that pdftotext puts after a page, so that comparisons
// depend on the characters and their order alone.
std::string WithoutSpace(std::string text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\f'; });
  return text;
}

// The settings that tests vary, with defaults for an upright, opaque mark in the middle of the
// page, over its content. Tests set them by designated initializers, which must follow the order
// of declaration, so moving a field can break them.
struct Mark {
  const wchar_t* face = L"DejaVu Sans";
  // 3 embeds a subset of the font and 0 embeds nothing; the font test also covers 5, which embeds
  // the whole font.
  long options = 3;
  long angle = 0;
  // In percent: 50 is written to the file as 0.5.
  long opacity = 100;
  int outline = 0;
  int firstPageOnly = 0;
  prnWmarkZOrder order = prnWmarkZOrder::kOverContent;
  prnWmarkHPosition horizontal = prnWmarkHPosition::kCenter;
  prnWmarkVPosition vertical = prnWmarkVPosition::kMiddle;
};

// Fixes what no test here varies: centred lines, zero offsets, a size of 36 and the colour red.
void AddWatermark(const std::string& input, const std::string& output, const wchar_t* text, const Mark& mark = {}) {
  CPDFProcessor().AddWatermark(input.c_str(), output.c_str(), mark.horizontal, mark.vertical, mark.order,
                               prnWmarkAlignment::kCenter, 0, 0, mark.firstPageOnly, mark.face, 36, mark.options,
                               mark.angle, kRed, mark.opacity, mark.outline, text);
}

// The box of the reddish pixels of a rendered page, in points from the displayed page's top-left corner.
struct Ink {
  // The box starts inside out, so that the first red pixel sets all four sides. Without any red
  // pixel CentreX stays near 5e8, and a check against the page's centre fails.
  double left = 1e9, top = 1e9, right = -1, bottom = -1;
  double pageWidth = 0, pageHeight = 0;
  double CentreX() const { return (left + right) / 2; }
  double CentreY() const { return (top + bottom) / 2; }
};

// Renders one page, counted from 1, and scans it for red. At 36 dots per inch a pixel covers 2
// points, which limits how closely boxes can be compared.
Ink RedInk(const ScratchFolder& folder, const std::string& pdf, int page) {
  constexpr int kDpi = 36;
  const std::string stem = folder / ("ink" + std::to_string(page));
  EXPECT_EQ(std::system(("pdftoppm -r " + std::to_string(kDpi) + " -f " + std::to_string(page) + " -l " +
                         std::to_string(page) + " -singlefile '" + pdf + "' '" + stem + "'")
                            .c_str()),
            0);
  std::ifstream file(stem + ".ppm", std::ios::binary);
  std::string magic;
  int width = 0, height = 0, depth = 0;
  file >> magic >> width >> height >> depth;
  // A single whitespace byte parts the header from the pixels. Left unread, it would shift each
  // colour by one byte.
  file.get();
  std::string pixels(static_cast<std::size_t>(3 * width * height), '\0');
  file.read(pixels.data(), static_cast<std::streamsize>(pixels.size()));
  // Pixels go back to points here: a width of 306 gives 306 * 72 / 36 = 612.
  Ink ink{1e9, 1e9, -1, -1, width * 72.0 / kDpi, height * 72.0 / kDpi};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Rows run from the top with three bytes to a pixel. They are read as unsigned, since a
      // plain char may turn values above 127 negative.
      const auto* p = reinterpret_cast<const unsigned char*>(pixels.data()) + 3 * (y * width + x);
      // White, grey and the blue square fail this test. Red at 40 percent on white is about (255,
      // 153, 153), a lead of 102, and passes; faint edge pixels of the letters do not.
      if (p[0] > p[1] + 60 && p[0] > p[2] + 60) {
        ink.left = std::min(ink.left, x * 72.0 / kDpi);
        ink.right = std::max(ink.right, x * 72.0 / kDpi);
        ink.top = std::min(ink.top, y * 72.0 / kDpi);
        ink.bottom = std::max(ink.bottom, y * 72.0 / kDpi);
      }
    }
  }
  return ink;
}

// An upright page, a page turned a quarter whose box is away from the origin, and a third sharing its content.
void WriteThreePages(const std::string& path, std::string_view firstPageExtra = "") {
  PdfBuilder pdf;
  // Objects are numbered in the order they are added, and the references below rely on it: 1 is
  // the catalog, 2 the page tree, 3 to 5 the pages and 6 their content.
  pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add("<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>");
  pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 6 0 R " + std::string(firstPageExtra) +
          " >>");
  // The box is also 612 by 792 but is shown as 792 by 612, so a mark that ignored the rotation or
  // the box's origin would land elsewhere.
  pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [100 50 712 842] /Rotate 90 /Contents 6 0 R >>");
  pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 6 0 R >>");
  // The scale and the fill colour are left set at the end, with no q and Q around them. A mark
  // drawn afterwards comes out at half size unless the old content is enclosed first.
  pdf.Add(Stream("0.5 0 0 0.5 0 0 cm 0 0 1 rg 0 0 100 100 re f"));
  pdf.WriteTo(path);
}

TEST(Watermark, TurnedTranslucentLinesOfThreeScriptsStandOnUprightAndTurnedPages) {
  REQUIRE_FONT(kMicroHei);
  if (!HaveTool("pdftoppm") || !HaveTool("pdffonts")) GTEST_SKIP() << "no Poppler";
  const ScratchFolder folder;
  const std::string input = folder / "in.pdf";
  WriteThreePages(input);
  // Embedded and subset; then, without options, named by its character collection for the reader to supply.
  for (const long options : {3L, 0L}) {
    const std::string output = folder / ("out" + std::to_string(options) + ".pdf");
    const Mark mark{.face = L"WenQuanYi Micro Hei", .options = options, .angle = 30, .opacity = 40, .outline = 1};
    AddWatermark(input, output,
                 L"Latin Draft\r\n\x041A\x0438\x0440\x0438\x043B\x043B\x0438\x0446\x0430\r\n"
                 L"\x65E5\x672C\x8A9E\x30C6\x30AD\x30B9\x30C8",
                 mark);
    ASSERT_TRUE(QpdfAccepts(output));
    const std::string fonts = Output("pdffonts '" + output + "'");
    // The last three columns of pdffonts tell whether the font is embedded, is a subset and has a
    // ToUnicode map. The plus sign ends the tag that marks a subset's name.
    EXPECT_TRUE(std::regex_search(
        fonts, std::regex(options == 3 ? R"(\+WenQuanYiMicroHei +CID TrueType +Identity-H +yes +yes +yes)"
                                       : R"(WenQuanYiMicroHei +CID TrueType +Identity-H +no +no +no)")))
        << fonts;
    std::vector<Ink> inks;
    for (int page = 1; page <= 3; ++page) {
      const std::string text = WithoutSpace(
          Output("pdftotext -raw -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + output + "' -"));
      EXPECT_EQ(text, "LatinDraftКириллица日本語テキスト") << "page " << page;
      inks.push_back(RedInk(folder, output, page));
      // The tolerance is wide because the ink's box need not be centred exactly where the block of
      // lines is.
      EXPECT_NEAR(inks.back().CentreX(), inks.back().pageWidth / 2, 24) << "page " << page;
      EXPECT_NEAR(inks.back().CentreY(), inks.back().pageHeight / 2, 24) << "page " << page;
    }
    // The turned page shows the same drawing about its centre as the upright one.
    EXPECT_GT(inks[0].right - inks[0].left, 150);
    // 3 points allow for one pixel of rounding. Centres are compared as distances from the page's
    // own centre, because the two pages are shown with different widths and heights.
    EXPECT_NEAR(inks[1].right - inks[1].left, inks[0].right - inks[0].left, 3);
    EXPECT_NEAR(inks[1].bottom - inks[1].top, inks[0].bottom - inks[0].top, 3);
    EXPECT_NEAR(inks[1].CentreX() - inks[1].pageWidth / 2, inks[0].CentreX() - inks[0].pageWidth / 2, 3);
    EXPECT_NEAR(inks[1].CentreY() - inks[1].pageHeight / 2, inks[0].CentreY() - inks[0].pageHeight / 2, 3);
  }
}

TEST(Watermark, DrawsEachFontKindThatReadersShowAndReadBack) {
  REQUIRE_FONT(kDejaVuSans);
  if (!HaveTool("pdffonts")) GTEST_SKIP() << "no Poppler";
  const ScratchFolder folder;
  const std::string input = folder / "in.pdf";
  SimpleDocument(1).WriteTo(input);
  struct Case {
    long options;
    const wchar_t* text;
    const char* fonts;
    const char* readBack;
  };
  // Text that WinAnsi can hold gets a simple font, while Omega and Zhe need two-byte codes through
  // Identity-H. With 5 even plain Latin text takes that form.
  const std::vector<Case> cases = {
      {0, L"Sample", R"(DejaVuSans +TrueType +WinAnsi +no +no +no)", "Sample"},
      {3, L"Sample", R"([A-Z]{6}\+DejaVuSans +TrueType +WinAnsi +yes +yes +no)", "Sample"},
      {3, L"DRAFT-\x03A9\x0436", R"([A-Z]{6}\+DejaVuSans +CID TrueType +Identity-H +yes +yes +yes)", "DRAFT-Ωж"},
      {5, L"Sample", R"(^DejaVuSans +CID TrueType +Identity-H +yes +no +yes)", "Sample"},
  };
  for (const auto& c : cases) {
    const std::string output = folder / "out.pdf";
    AddWatermark(input, output, c.text, {.options = c.options});
    ASSERT_TRUE(QpdfAccepts(output));
    const std::string fonts = Output("pdffonts '" + output + "'");
    // With multiline, ^ matches at the start of each line of the listing. The last case needs it
    // to show that no subset tag stands before the name.
    EXPECT_TRUE(std::regex_search(fonts, std::regex(c.fonts, std::regex::multiline))) << fonts;
    EXPECT_EQ(WithoutSpace(Output("pdftotext -raw '" + output + "' -")), c.readBack);
  }
}

TEST(Watermark, AddsOnlyItsOwnContentAndResources) {
  REQUIRE_FONT(kDejaVuSans);
  const ScratchFolder folder;
  const std::string input = folder / "in.pdf";
  // The page names a font already as the watermark's font will be named: its dictionary is object 10.
  WriteThreePages(input, "/Resources << /Font << /F10 6 0 R >> >> /Group << /S /Transparency /CS /DeviceCMYK >>");
  const std::string output = folder / "out.pdf";
  AddWatermark(input, output, L"Draft", {.options = 3, .opacity = 50, .order = prnWmarkZOrder::kUnderContent});
  ASSERT_TRUE(QpdfAccepts(output));
  ZosDoc doc(output, "");
  const auto pages = objects::CollectPages(doc);
  const auto resources = doc.Get(pages[0].dict, "Resources");
  // F10 is taken on this page, so the new font, object 10, is named AF10 and the old entry keeps
  // its meaning.
  EXPECT_EQ(objects::ToPdfText(*doc.Get(resources, "Font")), "<<\n/F10 6 0 R\n/AF10 10 0 R\n>>");
  EXPECT_EQ(objects::ToPdfText(*doc.Get(resources, "ExtGState")), "<<\n/GS11 11 0 R\n>>");
  EXPECT_EQ(EntryText(doc, doc.GetObject(11), "ca"), "0.5");
  // A page's own transparency group is kept, CMYK and all; a page without one is given an RGB
  // group.
  EXPECT_EQ(EntryText(doc, pages[0].dict, "Group"), "<<\n/S /Transparency\n/CS /DeviceCMYK\n>>");
  EXPECT_EQ(EntryText(doc, pages[2].dict, "Group"), "<<\n/S /Transparency\n/CS /DeviceRGB\n/I true\n>>");
  // Under the old content, which stays as it was; each page sharing it gets its own drawing.
  for (std::size_t page = 0; page < 3; ++page) {
    const std::string content = PageContent(doc, page);
    // Content that comes earlier is painted beneath. If Tj is missing, find returns npos, the
    // largest value, and the check fails.
    EXPECT_LT(content.find("Tj"), content.find("0 0 100 100 re f")) << page;
    EXPECT_NE(content.find("0 0 1 rg 0 0 100 100 re f"), std::string::npos) << page;
  }
  // Both pages name object 6 as their content in the input, and only the second is turned, so each
  // needs a drawing of its own.
  EXPECT_NE(PageContent(doc, 0), PageContent(doc, 1));

  const std::string opaque = folder / "opaque.pdf";
  AddWatermark(input, opaque, L"Draft", {.options = 0, .opacity = 100});
  const std::string appended = Appended(input, opaque);
  // Full opacity needs neither a graphics state nor a transparency group, so neither may be added.
  EXPECT_EQ(appended.find("/ExtGState"), std::string::npos);
  EXPECT_EQ(appended.find("/DeviceRGB"), std::string::npos);
  EXPECT_EQ(appended.find(" gs"), std::string::npos);
}

TEST(Watermark, MarksTheFirstPageOnlyWithTheCountOfAllPages) {
  REQUIRE_FONT(kDejaVuSans);
  const ScratchFolder folder;
  const std::string input = folder / "in.pdf";
  WriteThreePages(input);
  const std::string output = folder / "out.pdf";
  AddWatermark(input, output, L"Page %p of %P", {.options = 0, .firstPageOnly = 1});
  ZosDoc doc(output, "");
  // Both marks become 3, the number of pages in the document, although one page is marked and it
  // is the first.
  EXPECT_NE(PageContent(doc, 0).find("(Page 3 of 3) Tj"), std::string::npos) << PageContent(doc, 0);
  ZosDoc before(input, "");
  for (std::size_t page = 1; page < 3; ++page) EXPECT_EQ(PageContent(doc, page), PageContent(before, page));
}

TEST(Watermark, RefusesDocumentsWithoutPagesOrWithPagesItCannotRevise) {
  REQUIRE_FONT(kDejaVuSans);
  const ScratchFolder folder;
  const std::string empty = folder / "empty.pdf";
  PdfBuilder none;
  none.Add("<< /Type /Catalog /Pages 2 0 R >>");
  none.Add("<< /Type /Pages /Kids [] /Count 0 >>");
  none.WriteTo(empty);
  EXPECT_EQ(NumericCodeOf([&] { AddWatermark(empty, folder / "out.pdf", L"Draft"); }), -3);
  const std::string broken = folder / "broken.pdf";
  PdfBuilder odd;
  odd.Add("<< /Type /Catalog /Pages 2 0 R >>");
  // The page stands directly in Kids and has no object number, so there is no object that an
  // update could replace.
  odd.Add("<< /Type /Pages /Kids [<< /Type /Page /MediaBox [0 0 612 792] >>] /Count 1 >>");
  odd.WriteTo(broken);
  EXPECT_EQ(NumericCodeOf([&] { AddWatermark(broken, folder / "out.pdf", L"Draft"); }), -4);
  // Both refusals were given this output path, and neither may leave a file there.
  EXPECT_FALSE(folder.Holds("out.pdf"));
}

}  // namespace
}  // namespace zel::pivra::testing
