/*
 * Adds text and image stamps to pages and checks both the written operators and, where the Poppler
 * tools are installed, the place and colour of the result as displayed. Positions are given from
 * the top-left corner of the page as shown, so the pages vary in rotation, box origin and leftover
 * graphics state. Text is checked through PageContent and the font resources; stamps are rendered
 * by Render and sampled with Rendering::At. Checks that need a missing tool are skipped.
 */
#include <cstdio>
#include <fstream>

#include "marking/BmpFile.h"
#include "marking/MarkingFixture.h"
#include "objects/ZosModifier.h"

namespace zel::pivra::testing {
namespace {

using objects::ZosDoc;
using processor::CPDFProcessor;
using processor::prcDefaultFont;
using processor::prnStampHPosition;
using processor::prnStampVPosition;
using processor::prnStampZOrder;

// Passed as the text colour, this value comes out as "0 0 0 rg" in the content checked below.
constexpr unsigned long kNoColour = 0xFF000000;

// A page whose content leaves the matrix scaled and mirrored, as many producers' content does.
constexpr std::string_view kUnbalanced = "0.5 0 0 -0.5 0 396 cm 0 0 1 rg 0 0 10 10 re f";

// Objects 3 to 6 are the pages, 7 the inherited font and 8 a content stream shared by three pages.
// The new font therefore becomes object 9, and changing the shared stream in place would also
// alter page index 3, which lies outside the requested range 0 to 2.
TEST(PageText, IsDrawnUprightOnThePageAsDisplayedWhateverTheOldContentLeft) {
  const ScratchFolder folder;
  const std::string input = folder / "in.pdf";
  PdfBuilder pdf;
  pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
  // The page tree already holds a font called F5, which the pages inherit. The added font has to
  // take another name, AF5, or old text that uses F5 would change its typeface.
  pdf.Add("<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R] /Count 4 /Resources << /Font << /F5 7 0 R >> >> >>");
  pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 8 0 R >>");
  pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Rotate 90 /Contents 8 0 R >>");
  pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");
  pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 8 0 R >>");
  pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>");
  pdf.Add(Stream(kUnbalanced));
  pdf.WriteTo(input);
  const std::string output = folder / "out.pdf";
  CPDFProcessor().AddPDFText(input.c_str(), output.c_str(), 0, 2, 72, 72, L"Mark %p", 12, prcDefaultFont::kHelvetica,
                             kNoColour);
  ASSERT_TRUE(QpdfAccepts(output));
  ZosDoc doc(output, "");
  // Each page sharing the stream gets its own text, after the old content restored to the page's start.
  EXPECT_EQ(PageContent(doc, 0),
            "q\n\n" + std::string(kUnbalanced) +
                "\n\nQ\nq\nBT /AF5 12 Tf\n0 0 0 rg\n1 0 0 1 72 711 Tm\n<4d61726b2031> Tj ET\nQ\n\n");
  // On a page turned by 90 the displayed distance from the top runs along the page's own x axis,
  // so the baseline lies at x = 72 + 9 = 81 and the text runs up the y axis from 72.
  EXPECT_NE(PageContent(doc, 1).find("0 1 -1 0 81 72 Tm\n<4d61726b2032>"), std::string::npos);
  EXPECT_NE(PageContent(doc, 2).find("<4d61726b2033> Tj"), std::string::npos) << "a page without content";
  EXPECT_EQ(PageContent(doc, 3), std::string(kUnbalanced) + "\n") << "outside the range";
  // The inherited resources became the page's own, with their font kept.
  const auto pages = objects::CollectPages(doc);
  const auto fonts = doc.Get(doc.Get(pages[0].dict, "Resources"), "Font");
  EXPECT_EQ(objects::ToPdfText(*fonts), "<<\n/F5 7 0 R\n/AF5 9 0 R\n>>");
  if (!HaveTool("pdftotext")) GTEST_SKIP() << "no pdftotext";
  const std::string listing = folder / "words.html";
  ASSERT_EQ(std::system(("pdftotext -bbox '" + output + "' '" + listing + "'").c_str()), 0);
  const std::string words = ReadFile(listing);
  // Poppler measures on the displayed page, from its top-left corner: the word's box starts at (72, 72).
  for (const char* page : {"xMin=\"72.", "xMin=\"72."}) EXPECT_NE(words.find(page), std::string::npos) << words;
  EXPECT_NE(words.find("yMin=\"72."), std::string::npos) << words;
}

TEST(PageText, ReusesThePlainStandardFontItWroteButNotOneWithItsOwnProgram) {
  const ScratchFolder folder;
  const std::string input = folder / "in.pdf";
  PdfBuilder pdf = SimpleDocument(1);
  // F1 is Helvetica by name, but its descriptor embeds a font program that may hold only some
  // glyphs. New text must not use it, so the first call adds object 7 as F5.
  pdf.Set(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 4 0 R >> >> >>");
  pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding /FontDescriptor 5 0 R >>");
  pdf.Add("<< /Type /FontDescriptor /FontName /Helvetica /Flags 32 /FontFile 6 0 R >>");
  pdf.Add(Stream("a subset program"));
  pdf.WriteTo(input);
  const std::string once = folder / "once.pdf";
  const std::string twice = folder / "twice.pdf";
  const CPDFProcessor processor;
  processor.AddPDFText(input.c_str(), once.c_str(), 0, 0, 72, 72, L"one", 12, prcDefaultFont::kHelvetica, kNoColour);
  // The second call reads the first one's output, where F5 is a plain Helvetica without a
  // descriptor, and must pick that one up.
  processor.AddPDFText(once.c_str(), twice.c_str(), 0, 0, 72, 96, L"two", 12, prcDefaultFont::kHelvetica, kNoColour);
  ASSERT_TRUE(QpdfAccepts(twice));
  // This looks only at the bytes added by the second call, which works because the output begins
  // with the whole input.
  EXPECT_EQ(Appended(once, twice).find("/BaseFont"), std::string::npos) << "no second font object";
  ZosDoc doc(twice, "");
  const auto pages = objects::CollectPages(doc);
  const auto fonts = doc.Get(doc.Get(pages[0].dict, "Resources"), "Font");
  EXPECT_EQ(objects::ToPdfText(*fonts), "<<\n/F1 4 0 R\n/F5 7 0 R\n>>");
  const std::string content = PageContent(doc, 0);
  EXPECT_NE(content.find("BT /F5 12 Tf\n0 0 0 rg\n1 0 0 1 72 711 Tm"), std::string::npos) << content;
  // Moving the text from 72 to 96 points below the top lowers the baseline by 24, from 711 to 687.
  EXPECT_NE(content.find("BT /F5 12 Tf\n0 0 0 rg\n1 0 0 1 72 687 Tm"), std::string::npos) << content;
}

// The colour of the rendered page at a point given in points from the displayed page's top-left corner.
struct Rendering {
  int width = 0, height = 0;
  std::string pixels;
  // Pixels lie row by row from the top, three bytes each. At 72 dpi one point is one pixel, so
  // (18, 9) starts at byte 3 * (9 * width + 18). There is no range check, so the point must lie on
  // the page.
  std::array<int, 3> At(double x, double y, int dpi) const {
    const int column = static_cast<int>(x * dpi / 72), row = static_cast<int>(y * dpi / 72);
    const auto* p = reinterpret_cast<const unsigned char*>(pixels.data()) + 3 * (row * width + column);
    return {p[0], p[1], p[2]};
  }
};

// Renders one page, counted from one, into a binary PPM and reads it back. With -singlefile the
// name carries no page number, so each call overwrites page.ppm in the folder.
Rendering Render(const ScratchFolder& folder, const std::string& pdf, int page, int dpi) {
  const std::string stem = folder / "page";
  const std::string command = "pdftoppm -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " +
                              std::to_string(page) + " -singlefile '" + pdf + "' '" + stem + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream file(stem + ".ppm", std::ios::binary);
  std::string magic;
  Rendering rendering;
  int depth = 0;
  file >> magic >> rendering.width >> rendering.height >> depth;
  // Exactly one whitespace byte separates the header from the pixels. Leaving it in would shift
  // every colour by one byte.
  file.get();
  rendering.pixels.resize(static_cast<std::size_t>(3 * rendering.width * rendering.height));
  file.read(rendering.pixels.data(), static_cast<std::streamsize>(rendering.pixels.size()));
  return rendering;
}

TEST(Stamp, StandsUprightAtItsPlaceOnTurnedAndOffsetPages) {
  if (!HaveTool("pdftoppm")) GTEST_SKIP() << "no pdftoppm";
  const ScratchFolder folder;
  // 96 x 48 pixels: magenta, green / blue, orange quadrants, drawn 72 x 36 points.
  const std::array<std::uint8_t, 3> magenta{255, 0, 255}, green{0, 255, 0}, blue{0, 0, 255}, orange{255, 128, 0};
  // At 96 pixels per inch, 96 x 48 pixels make 72 x 36 points. Four different quadrants reveal a
  // turned or mirrored stamp, which a plain picture would hide.
  BmpFile picture{.width = 96, .height = 48};
  for (int row = 0; row < 48; ++row) {
    std::vector<std::array<std::uint8_t, 3>> pixels;
    for (int column = 0; column < 96; ++column) {
      const bool upper = row >= 24, left = column < 48;  // rows are stored from the bottom up
      pixels.push_back(upper ? (left ? magenta : green) : (left ? blue : orange));
    }
    picture.rows.push_back(Row24(pixels));
  }
  const std::string bmp = folder.Write("picture.bmp", picture.Bytes());
  const std::string input = folder / "in.pdf";
  PdfBuilder pdf = SimpleDocument(4);
  pdf.Set(4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Rotate 90 >>");
  // The box starts at (100, 100), so a stamp placed without adding that origin would land off its
  // mark.
  pdf.Set(5, "<< /Type /Page /Parent 2 0 R /MediaBox [100 100 712 892] /Rotate 270 >>");
  pdf.Set(6, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Rotate 180 /Contents 7 0 R >>");
  pdf.Add(Stream(kUnbalanced));
  pdf.WriteTo(input);
  const std::string output = folder / "out.pdf";
  // The offsets of 0.5 are inches, so the stamp should end 36 points from the right edge and start
  // 36 points below the top.
  CPDFProcessor().AddStamp(input.c_str(), output.c_str(), bmp.c_str(), 0, prnStampHPosition::kRight,
                           prnStampVPosition::kTop, prnStampZOrder::kOverContent, 0.5, 0.5, 0, 100);
  ASSERT_TRUE(QpdfAccepts(output));
  for (int page = 1; page <= 4; ++page) {
    const Rendering rendering = Render(folder, output, page, 72);
    // The rendered width is that of the page as displayed: 612 for upright pages, giving left =
    // 504, and 792 for those turned sideways, giving 684.
    const double left = rendering.width - 36 - 72, top = 36;
    // The sample points are the centres of the quadrants, a quarter and three quarters across 72
    // and down 36, far from the edges where resampling blends colours.
    const std::pair<std::array<double, 2>, std::array<std::uint8_t, 3>> samples[] = {
        {{18, 9}, magenta}, {{54, 9}, green}, {{18, 27}, blue}, {{54, 27}, orange}};
    for (const auto& [point, colour] : samples) {
      const auto seen = rendering.At(left + point[0], top + point[1], 72);
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(seen[i], colour[i], 40) << "page " << page << " at " << point[0];
    }
  }
}

}  // namespace
}  // namespace zel::pivra::testing
