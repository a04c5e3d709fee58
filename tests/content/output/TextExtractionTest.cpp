// The text file in its encodings, the page range and separator, the rectangle form, and what the judges read.
#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>

#include <cstdio>
#include <cstdlib>

#include "content/ContentFixture.h"
#include "content/output/TextExtraction.h"
#include "support/PdfBuilder.h"
#include "support/ResultCode.h"

namespace zel::pivra::testing {
namespace {

using content::CPDF2Text;
using processor::CPDFProcException;
using processor::prcResult;

// Three pages that show "One", "Two" and "Three".
std::string ThreePages(const ScratchFolder& folder) {
  PdfBuilder pdf = SimpleDocument(3, "");
  const char* words[] = {"One", "Two", "Thr\\351e"};
  for (int i = 0; i < 3; ++i) {
    pdf.Set(3 + i, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " + std::to_string(6 + i) +
                       " 0 R /Resources << /Font << /F1 9 0 R >> >> >>");
  }
  pdf.Add("<< >>");  // 6 .. 8 are the contents below, 9 the font
  pdf.Set(6, Stream(std::string("BT /F1 12 Tf 72 700 Td (") + words[0] + ") Tj ET"));
  pdf.Add(Stream(std::string("BT /F1 12 Tf 72 700 Td (") + words[1] + ") Tj ET"));
  pdf.Add(Stream(std::string("BT /F1 12 Tf 14 TL 72 700 Td (") + words[2] + ") Tj (second line) ' ET"));
  pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  const std::string path = folder.Path("three.pdf");
  pdf.WriteTo(path);
  return path;
}

std::string Extract(const std::string& input, const std::string& output, int first, int last, int encoding,
                    const char* separator = nullptr) {
  CPDF2Text extraction;
  extraction.SetEncoding(encoding);
  if (separator) extraction.SetPageSeparator(separator);
  extraction.ExtractToFile(input, output, "", first, last);
  return ReadFile(output);
}

TEST(TextExtraction, WritesEachEncoding) {
  ScratchFolder folder;
  const std::string input = ThreePages(folder);
  EXPECT_EQ(Extract(input, folder / "a.txt", 2, 2, -3),
            "Thr\xC3\xA9"
            "e\r\nsecond line\r\n\r\n");
  EXPECT_EQ(Extract(input, folder / "b.txt", 2, 2, -1),
            "Thr\xE9"
            "e\r\nsecond line\r\n\r\n");
  EXPECT_EQ(Extract(input, folder / "c.txt", 2, 2, 1252),
            "Thr\xE9"
            "e\r\nsecond line\r\n\r\n");
  EXPECT_EQ(Extract(input, folder / "d.txt", 0, 0, -2), "One\r\n\r\n");
  const std::string utf16 = Extract(input, folder / "e.txt", 0, 0, -4);
  EXPECT_EQ(utf16, std::string("\xFF\xFEO\0n\0e\0\r\0\n\0\r\0\n\0", 16));
}

TEST(TextExtraction, ACodePageThatCannotBeConvertedToIsAnInvalidParameter) {
  ScratchFolder folder;
  const std::string input = ThreePages(folder);
  EXPECT_EQ(NumericCodeOf([&] { Extract(input, folder / "x.txt", 0, -1, 99999); }),
            static_cast<int>(prcResult::kInvalidParameter));
  EXPECT_FALSE(folder.Holds("x.txt"));
}

TEST(TextExtraction, ClampsThePageRangeAndSeparatesPages) {
  ScratchFolder folder;
  const std::string input = ThreePages(folder);
  EXPECT_EQ(Extract(input, folder / "all.txt", -5, 1000, -3, "--"),
            "One\r\n\r\n--\r\n\r\nTwo\r\n\r\n--\r\n\r\nThr\xC3\xA9"
            "e\r\nsecond line\r\n\r\n--\r\n\r\n");
  // The separator is UTF-8, like the caller's other narrow texts.
  EXPECT_EQ(Extract(input, folder / "dash.txt", 0, 0, -4, "\xE2\x80\x94"),
            std::string("\xFF\xFEO\0n\0e\0\r\0\n\0\r\0\n\0\x14\x20\r\0\n\0\r\0\n\0", 26));
  EXPECT_EQ(Extract(input, folder / "two.txt", 2, 0, -3),
            "Thr\xC3\xA9"
            "e\r\nsecond line\r\n\r\n");
  // A range that starts past the end is the last page, which only the end of the page tree tells.
  EXPECT_EQ(Extract(input, folder / "past.txt", 7, 9, -3),
            "Thr\xC3\xA9"
            "e\r\nsecond line\r\n\r\n");
  EXPECT_EQ(Extract(input, folder / "tail.txt", 1, -1, -3),
            "Two\r\n\r\nThr\xC3\xA9"
            "e\r\nsecond line\r\n\r\n");
}

TEST(TextExtraction, AFailureCostsNoFile) {
  ScratchFolder folder;
  const std::string earlier = folder.Write("kept.txt", "earlier");
  EXPECT_EQ(NumericCodeOf([&] { Extract(folder / "missing.pdf", earlier, 0, -1, -3); }),
            static_cast<int>(prcResult::kInputOpenFailed));
  const std::string broken = OnePageDocument(folder, "BT /F1 12 Tf 72 700 Td (x) Tj ET xyz");
  EXPECT_EQ(NumericCodeOf([&] { Extract(broken, earlier, 0, -1, -3); }), static_cast<int>(prcResult::kInternalError));
  EXPECT_EQ(ReadFile(earlier), "earlier");
}

TEST(TextExtraction, TheRectangleCountsDownFromThePageTop) {
  ScratchFolder folder;
  // The page box starts at y = 100: the text stands 42 points below its top edge at 892.
  const std::string input =
      OnePageDocument(folder, "BT /F1 10 Tf 50 850 Td (Quokka) Tj ET BT /F1 10 Tf 50 500 Td (far) Tj ET", kHelvetica,
                      "/MediaBox [0 100 612 892]");
  std::u16string inside, outside, none;
  CPDF2Text().ExtractRegionToString(input, "", inside, 0, 30, 30, 200, 50);
  CPDF2Text().ExtractRegionToString(input, "", outside, 0, 30, 60, 200, 300);
  EXPECT_EQ(Utf8(inside), "Quokka");
  EXPECT_EQ(Utf8(outside), "");
  EXPECT_EQ(NumericCodeOf([&] { CPDF2Text().ExtractRegionToString(input, "", none, 1, 0, 0, 1, 1); }),
            static_cast<int>(prcResult::kInvalidParameter));
  EXPECT_EQ(NumericCodeOf([&] { CPDF2Text().ExtractRegionToString(input, "", none, -1, 0, 0, 1, 1); }),
            static_cast<int>(prcResult::kInvalidParameter));
}

// Viewers show a page whose media box is missing or has no area as US Letter: the text is there, and the
// rectangle counts from that page's top. A page is clipped to its crop box within the media box, so a crop box
// that does not meet the media box shows nothing.
TEST(TextExtraction, ThePageBoxesDecideWhatShows) {
  ScratchFolder folder;
  const struct {
    const char* boxes;
    const char* text;
  } cases[] = {
      {"", "Quokka"},
      {"/MediaBox [0 0 0 0]", "Quokka"},
      {"/MediaBox [0 0 612]", "Quokka"},
      {"/MediaBox [0 0 612 792] /CropBox [0 0 300 792]", "Quokka"},
      {"/MediaBox [0 0 612 792] /CropBox [900 900 1000 1000]", ""},
      {"/CropBox [900 900 1000 1000]", ""},
  };
  for (const auto& c : cases) {
    PdfBuilder pdf = SimpleDocument(1, c.boxes);
    pdf.Set(3, "<< /Type /Page /Parent 2 0 R " + std::string(c.boxes) + " /Contents 4 0 R /Resources << /Font << /F1 " +
                   std::string(kHelvetica) + " >> >> >>");
    pdf.Add(Stream("BT /F1 10 Tf 50 750 Td (Quokka) Tj ET"));
    const std::string input = folder / "boxes.pdf";
    pdf.WriteTo(input);
    const std::string text = c.text;
    EXPECT_EQ(Extract(input, folder / "boxes.txt", 0, 0, -3), text.empty() ? "\r\n" : text + "\r\n\r\n") << c.boxes;
    std::u16string inside;
    CPDF2Text().ExtractRegionToString(input, "", inside, 0, 30, 30, 200, 50);
    EXPECT_EQ(Utf8(inside), text) << c.boxes;
  }
}

TEST(TextExtraction, AgreesWithPoppler) {
  if (std::system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  ScratchFolder folder;
  const std::string input = OnePageDocument(
      folder,
      "BT /F1 11 Tf 72 700 Td [(The) -250 (quick) -250 (br) 20 (own) -250 (fox)] TJ 0 -14 Td (jumps over) Tj ET");
  const std::string ours = Extract(input, folder / "ours.txt", 0, 0, -3);
  ASSERT_EQ(std::system(("pdftotext -raw '" + input + "' '" + (folder / "theirs.txt") + "'").c_str()), 0);
  std::string theirs = ReadFile(folder / "theirs.txt");
  std::string words;
  for (const char c : ours) words.push_back(c == '\r' ? '\0' : c);
  std::erase(words, '\0');
  std::erase(theirs, '\f');
  EXPECT_EQ(words, theirs + "\n");
}

}  // namespace
}  // namespace zel::pivra::testing
