/*
 * Builds small PDF files on disk, turns page ranges in them with RotatePageRange and reads the
 * results back, both through the library's page list and as plain bytes. The byte checks rely on
 * the output being the input followed by an incremental update, so whatever comes after the
 * input's length shows which objects were written anew. Page ranges count from 0 and include both
 * ends. Each test works in its own scratch folder, whose file count shows whether a temporary file
 * was left behind.
 */
#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>

#include "objects/ZosDoc.h"
#include "processor/assembly/RotatePages.h"
#include "processor/pages/PageTree.h"
#include "processor/rewriting/Judges.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::processor {
namespace {

using objects::ZosDoc;

// Three pages: the first inherits a quarter turn from the tree, the second turns itself by 270 degrees and
// is stored under generation 1, the third is upright.
std::string ThreePages(const testing::ScratchFolder& folder) {
  testing::PdfBuilder pdf;
  pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add("<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 /Rotate 90 /MediaBox [0 0 612 792] >>");
  pdf.Add("<< /Type /Page /Parent 2 0 R >>");
  pdf.Add("<< /Type /Page /Parent 2 0 R /Rotate 270 /UserUnit 1 >>");
  pdf.Add("<< /Type /Page /Parent 2 0 R /Rotate 0 >>");
  std::string text = pdf.Build();
  // Each replacement is as long as the text it replaces, so the offsets in the cross-reference
  // table stay right. The search may resume at the same place because the new text no longer
  // matches.
  const auto retag = [&](const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at))
      text.replace(at, from.size(), to);
  };
  retag("4 0 obj", "4 1 obj");
  retag("4 0 R", "4 1 R");
  // The table's entry for object 4: the fifth line after "xref\n0 6\n".
  const auto entry = text.find("xref\n0 6\n") + 9 + 4 * 20;
  // An entry holds a ten-digit offset, a space and then the five-digit generation, which therefore
  // starts at byte 11. It has to agree with the "4 1 obj" header set above.
  text.replace(entry + 11, 5, "00001");
  const std::string path = folder.Path("in.pdf");
  testing::WriteFile(path, text);
  return path;
}

std::vector<int> Rotations(const std::string& path) {
  ZosDoc doc(path, "");
  std::vector<int> turns;
  for (const PageEntry& page : CollectPageList(doc)) turns.push_back(GetPageRotate(doc, page.dict));
  return turns;
}

TEST(RotatePages, TurnsTheRangeFromItsDisplayedRotationInOneUpdate) {
  const testing::ScratchFolder folder;
  const std::string input = ThreePages(folder);
  const std::string output = folder.Path("out.pdf");
  RotatePageRange(input, output, 0, 1, prcPageRotation::kRotate90);

  // The inherited 90 plus 90 gives 180, and 270 plus 90 is a full circle, read back as 0. The
  // third page lies outside the range 0 to 1.
  EXPECT_EQ(Rotations(output), (std::vector<int>{180, 0, 0}));
  const std::string before = testing::ReadFile(input);
  const std::string after = testing::ReadFile(output);
  // This has to stop the test: the cut below yields the update only if the output begins with the
  // whole input.
  ASSERT_EQ(after.compare(0, before.size(), before), 0) << "the input is not copied through";
  const std::string update = after.substr(before.size());
  // Only the turned pages are revised, each under its own generation, its other entries kept.
  EXPECT_NE(update.find("3 0 obj"), std::string::npos);
  EXPECT_NE(update.find("4 1 obj"), std::string::npos);
  EXPECT_NE(update.find("/UserUnit 1"), std::string::npos);
  EXPECT_EQ(update.find("5 0 obj"), std::string::npos);
  // The first page's new turn belongs in the page itself. A changed Rotate in the tree node would
  // reach every page that inherits it.
  EXPECT_EQ(update.find("2 0 obj"), std::string::npos);
  if (testing::HaveProgram("qpdf")) {
    EXPECT_EQ(testing::QpdfComplaints(output), "");
  }

  // Input and output are one file here, already updated once. The upright page goes from 0 to 270
  // and the other two keep their turns.
  RotatePageRange(output, output, 2, 2, prcPageRotation::kRotate270);
  EXPECT_EQ(Rotations(output), (std::vector<int>{180, 0, 270}));
  if (testing::HaveProgram("qpdf")) {
    EXPECT_EQ(testing::QpdfComplaints(output), "");
  }
}

TEST(RotatePages, NoTurnCopiesTheInputWithoutReadingIt) {
  const testing::ScratchFolder folder;
  const std::string input = folder.Path("in.pdf");
  testing::WriteFile(input, "not even a PDF file");
  const std::string output = folder.Path("out.pdf");
  // The range is not looked at either.
  RotatePageRange(input, output, 7, 3, prcPageRotation::kRotate0);
  EXPECT_EQ(testing::ReadFile(output), "not even a PDF file");
  RotatePageRange(input, input, 0, 0, prcPageRotation::kRotate0);
  EXPECT_EQ(testing::ReadFile(input), "not even a PDF file");
  EXPECT_EQ(folder.Count(), 2);
}

TEST(RotatePages, RefusalsLeaveTheEarlierOutput) {
  const testing::ScratchFolder folder;
  const std::string input = ThreePages(folder);
  const std::string output = folder.Path("out.pdf");
  // A page-tree root without Kids holds no pages to count, and is refused as a file.
  const std::string treeless = folder.Path("treeless.pdf");
  testing::PdfBuilder pdf;
  pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add("<< /Type /Pages /Count 1 >>");
  pdf.WriteTo(treeless);
  struct Case {
    std::uint32_t first;
    std::uint32_t last;
    prcPageRotation rotation;
    std::string source;
    prcResult code = prcResult::kInvalidParameter;
  };
  // With three pages the last index is 2, so 0 to 3 runs past the end, and 2 to 1 is reversed.
  for (const Case& refused :
       {Case{0, 3, prcPageRotation::kRotate90, input}, Case{2, 1, prcPageRotation::kRotate180, input},
        Case{0, 0, static_cast<prcPageRotation>(4), input},
        Case{0, 0, prcPageRotation::kRotate90, treeless, prcResult::kInvalidFileFormat}}) {
    testing::WriteFile(output, "earlier");
    try {
      RotatePageRange(refused.source, output, refused.first, refused.last, refused.rotation);
      ADD_FAILURE() << refused.first << ".." << refused.last;
    } catch (const CPDFProcException& failure) {
      EXPECT_EQ(failure.GetErrorCode(), refused.code);
    }
    EXPECT_EQ(testing::ReadFile(output), "earlier");
    // The input, the treeless file and the output, with no partial result beside them.
    EXPECT_EQ(folder.Count(), 3);
  }
}

}  // namespace
}  // namespace zel::pivra::processor
