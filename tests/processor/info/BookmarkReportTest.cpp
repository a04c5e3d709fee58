/*
 * Writes PDF files with hand-made outlines and compares the XML that ExportBookmarksXml returns
 * for them. Objects are numbered in the order of their Add calls: ThreePages always takes 1 to 5,
 * so a test's own objects start at 6 and its references depend on that order. The outlines cover
 * the ways to name a destination, damaged links between items, and an encrypted file.
 */
#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>

#include <cstdlib>

#include "processor/queries/BookmarkReport.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::processor {
namespace {

constexpr std::u16string_view kHeader = u"<?xml version=\"1.0\" encoding=\"utf-8\"?><Bookmarks>";

// Three pages (objects 3 to 5) and the catalog's other entries.
testing::PdfBuilder ThreePages(std::string_view catalogEntries) {
  testing::PdfBuilder pdf;
  pdf.Add("<</Type/Catalog/Pages 2 0 R" + std::string(catalogEntries) + ">>");
  pdf.Add("<</Type/Pages/Kids[3 0 R 4 0 R 5 0 R]/Count 3>>");
  for (int page = 0; page < 3; ++page) pdf.Add("<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]>>");
  return pdf;
}

TEST(BookmarkReport, ListsEveryItemWithItsPageTitleAndDepth) {
  const testing::ScratchFolder folder;
  auto pdf = ThreePages("/Outlines 6 0 R/Dests 7 0 R/Names<</Dests 8 0 R>>");
  pdf.Add("<</Type/Outlines/First 9 0 R/Last 12 0 R/Count 0>>");  // 6; no Count says how many there are
  pdf.Add("<</Chapter[5 0 R/Fit]>>");                             // 7
  pdf.Add("<</Names[(intro)<</D[4 0 R/Fit]>>]>>");                // 8
  // Object 9. Its destination is object 5, the third page, reported as 2 because pages count from
  // 0.
  pdf.Add("<</Title(Plain & <simple>)/Parent 6 0 R/Next 10 0 R/A<</S/GoTo/D [5 0 R/XYZ 0 0 0]>>>>");
  // The title is UTF-16 with a byte order mark; white space inside a hex string is ignored, and
  // D83D DE00 is a surrogate pair for one emoji. The negative Count marks the item as closed, yet
  // its children must be listed. The name Chapter is looked up in the Dests dictionary.
  pdf.Add(
      "<</Title<FEFF005A0070007200E100760061 0020D83DDE00>/Parent 6 0 R/Prev 9 0 R/Next 11 0 R"
      "/First 13 0 R/Last 14 0 R/Count -2/Dest/Chapter>>");  // 10, closed
  // Object 11. The octal escape 001 gives a control character that XML 1.0 cannot hold, so it is
  // reported as a question mark.
  pdf.Add("<</Title(\"quoted\" \\001 tab\\tline\\n)/Parent 6 0 R/Prev 10 0 R/Next 12 0 R/Dest[3 0 R/Fit]>>");
  // Octal 215 is the left double quotation mark in PDFDocEncoding. Object 99 does not exist, so
  // the page stays empty.
  pdf.Add("<</Title(nowhere \\215)/Parent 6 0 R/Prev 11 0 R/Dest[99 0 R/Fit]>>");             // 12
  // A string destination goes through the name tree instead: (intro) leads to a dictionary whose D
  // is object 4, page 1.
  pdf.Add("<</Title(intro)/Parent 10 0 R/Next 14 0 R/A<</S/GoTo/D(intro)>>>>");               // 13
  pdf.Add("<</Title(web)/Parent 10 0 R/Prev 13 0 R/A<</S/URI/URI(http://example.org/)>>>>");  // 14
  const std::string input = folder.Path("outline.pdf");
  pdf.WriteTo(input);

  // Ids follow the reading order, children before the next sibling: objects 9, 10, 13, 14, 11, 12.
  // Double quotes in a title become single ones, and tab and newline become character references.
  // The text is compared exactly, down to the space before the slash where the page is empty.
  EXPECT_EQ(ExportBookmarksXml(input, ""),
            std::u16string(kHeader) +
                u"<Bookmark id=\"0\" title=\"Plain &amp; &lt;simple&gt;\" depth=\"0\" page=\"2\"/>"
                u"<Bookmark id=\"1\" title=\"Zpráva 😀\" depth=\"0\" page=\"2\"/>"
                u"<Bookmark id=\"2\" title=\"intro\" depth=\"1\" page=\"1\"/>"
                u"<Bookmark id=\"3\" title=\"web\" depth=\"1\" page=\"\" />"
                u"<Bookmark id=\"4\" title=\"'quoted' ? tab&#9;line&#10;\" depth=\"0\" page=\"0\"/>"
                u"<Bookmark id=\"5\" title=\"nowhere “\" depth=\"0\" page=\"\" />"
                u"</Bookmarks>");
}

TEST(BookmarkReport, GivesTheEmptyTextWithoutItems) {
  const testing::ScratchFolder folder;
  // No outline at all, one with a Count but no First, and a reference to an object that the file
  // does not have.
  for (const std::string_view outlines : {"", "/Outlines<</Type/Outlines/Count 3>>", "/Outlines 9 0 R"}) {
    const std::string input = folder.Path("none.pdf");
    ThreePages(outlines).WriteTo(input);
    EXPECT_EQ(ExportBookmarksXml(input, ""), u"") << outlines;
  }
}

TEST(BookmarkReport, EndsOnLoopsAndLongChains) {
  const testing::ScratchFolder folder;
  const std::string looping = folder.Path("loop.pdf");
  auto pdf = ThreePages("/Outlines 6 0 R");
  pdf.Add("<</First 7 0 R>>");
  pdf.Add("<</Title(a)/Next 8 0 R/First 7 0 R>>");  // its own child
  pdf.Add("<</Title(b)/Next 7 0 R/First 6 0 R>>");  // back to its sibling and to the root
  pdf.WriteTo(looping);
  // Each item appears once although both can be reached again, and the root is not reported as an
  // item.
  EXPECT_EQ(ExportBookmarksXml(looping, ""),
            std::u16string(kHeader) + u"<Bookmark id=\"0\" title=\"a\" depth=\"0\" page=\"\" />" +
                u"<Bookmark id=\"1\" title=\"b\" depth=\"0\" page=\"\" /></Bookmarks>");

  constexpr int kItems = 50'000;
  auto chain = ThreePages("/Outlines 6 0 R");
  chain.Add("<</First 7 0 R>>");
  for (int item = 0; item < kItems; ++item) {
    // Item n is object n + 7, so its successor is object n + 8.
    const int next = item + 1 < kItems ? item + 8 : 7;  // the last leads back to the first
    chain.Add("<</Title(x)/Next " + std::to_string(next) + " 0 R/Dest[4 0 R/Fit]>>");
  }
  const std::string chained = folder.Path("chain.pdf");
  chain.WriteTo(chained);
  const std::u16string report = ExportBookmarksXml(chained, "");
  const std::u16string last = u"<Bookmark id=\"49999\" title=\"x\" depth=\"0\" page=\"1\"/></Bookmarks>";
  // Without this check, a shorter report would make the subtraction below wrap around.
  ASSERT_GE(report.size(), last.size());
  EXPECT_EQ(report.substr(report.size() - last.size()), last);
}

TEST(BookmarkReport, AWrongPasswordIsReportedAsEncryption) {
  if (std::system("qpdf --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "qpdf is not installed";
  const testing::ScratchFolder folder;
  const std::string plain = folder.Path("plain.pdf");
  const std::string locked = folder.Path("locked.pdf");
  auto pdf = ThreePages("/Outlines 6 0 R");
  pdf.Add("<</First 7 0 R>>");
  pdf.Add("<</Title(secret)/Dest[5 0 R/Fit]>>");
  pdf.WriteTo(plain);
  // The first password is the user's and the second the owner's. Without the locked file, the rest
  // of the test would have nothing to open.
  ASSERT_EQ(
      std::system(("qpdf --allow-weak-crypto --encrypt user owner 128 --use-aes=n -- " + plain + " " + locked).c_str()),
      0);
  EXPECT_EQ(ExportBookmarksXml(locked, "user"),
            std::u16string(kHeader) + u"<Bookmark id=\"0\" title=\"secret\" depth=\"0\" page=\"2\"/></Bookmarks>");
  try {
    ExportBookmarksXml(locked, "wrong");
    ADD_FAILURE() << "opened with a wrong password";
  } catch (const CPDFProcException& failure) {
    EXPECT_EQ(failure.GetErrorCode(), prcResult::kEncrypted);
  }
}

}  // namespace
}  // namespace zel::pivra::processor
