/*
 * Checks how page count, size and rotation are found by walking a page tree, and how rectangles
 * are mapped between the displayed page and page space. The page tests write small PDFs whose
 * nodes inherit, override or misstate entries, then query them through the file functions.
 * Unusable input must surface as a CPDFProcException with the matching code.
 */
#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>

#include "processor/pages/PageTree.h"
#include "processor/queries/DocumentQueries.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::processor {
namespace {

using testing::PdfBuilder;

// A root node that gives MediaBox, CropBox and Rotate to what lies below it, a nested node, and a kid
// of another type.
std::string Inheriting(const testing::ScratchFolder& folder) {
  PdfBuilder pdf;
  pdf.Add("<</Type/Catalog/Pages 2 0 R>>");
  // The media box names its corners in reverse order, and Count claims 10 although only two pages
  // can be reached.
  pdf.Add("<</Type/Pages/Kids[3 0 R 4 0 R 6 0 R]/Count 10/MediaBox[612 792 0 0]/CropBox[0 0 500 700]/Rotate -90>>");
  pdf.Add("<</Type/Page/Parent 2 0 R>>");
  // This node sets no box or rotation, so what its page lacks has to come from the root, two
  // levels up.
  pdf.Add("<</Type/Pages/Parent 2 0 R/Kids[5 0 R]>>");
  pdf.Add("<</Type/Page/Parent 4 0 R/Rotate 450/CropBox[50 50 500 700]>>");
  pdf.Add("<</Type/Catalog>>");
  const std::string path = folder.Path("inheriting.pdf");
  pdf.WriteTo(path);
  return path;
}

TEST(PageTree, PagesInheritBoxAndRotation) {
  const testing::ScratchFolder folder;
  const std::string path = Inheriting(folder);
  // Pages 3 and 5 count; the catalog listed as a kid does not, and the stated Count of 10 is not
  // believed.
  EXPECT_EQ(GetPageCountOfFile(path, ""), 2);
  const PageSize first = GetPageSizeOfFile(path, 0);
  EXPECT_DOUBLE_EQ(first.width, 700);  // the inherited crop box, turned by the inherited -90 (270)
  EXPECT_DOUBLE_EQ(first.height, 500);
  // Rotation is given in clockwise quarter turns, so 270 degrees are 3.
  EXPECT_EQ(GetPageRotationOfFile(path, 0), 3);
  const PageSize second = GetPageSizeOfFile(path, 1);
  // The page's own crop box is 450 wide and 650 high, and the quarter turn swaps the two.
  EXPECT_DOUBLE_EQ(second.width, 650);  // 450 degrees count as 90
  EXPECT_DOUBLE_EQ(second.height, 450);
  EXPECT_EQ(GetPageRotationOfFile(path, 1), 1);
}

TEST(PageTree, RefusesWhatIsNoPage) {
  const testing::ScratchFolder folder;
  const std::string path = Inheriting(folder);
  // Page indexes start at 0, so with two pages -1 and 2 are the nearest values outside the range.
  for (const long page : {-1L, 2L}) {
    try {
      GetPageSizeOfFile(path, page);
      ADD_FAILURE() << page;
    } catch (const CPDFProcException& failure) {
      EXPECT_EQ(failure.GetErrorCode(), prcResult::kInvalidParameter);
    }
  }
  PdfBuilder noBox;
  noBox.Add("<</Type/Catalog/Pages 2 0 R>>");
  noBox.Add("<</Type/Pages/Kids[3 0 R]/Count 1>>");
  // A name stands where a number belongs, and no ancestor offers another box. The size query has
  // to fail instead of assuming a default.
  noBox.Add("<</Type/Page/Parent 2 0 R/MediaBox[0 0 /A 9]>>");
  noBox.WriteTo(folder.Path("nobox.pdf"));
  try {
    GetPageSizeOfFile(folder.Path("nobox.pdf"), 0);
    ADD_FAILURE();
  } catch (const CPDFProcException& failure) {
    EXPECT_EQ(failure.GetErrorCode(), prcResult::kInvalidFileFormat);
  }
}

TEST(PageTree, ReadsRotationsAndCropBoxesAsWritten) {
  const struct {
    const char* entries;
    int rotation;
    double width;
    double height;
  } kCases[] = {
      {"/Rotate 90.0", 1, 792, 612},
      {"/Rotate -450", 3, 792, 612},
      {"/Rotate 45", 0, 612, 792},                      // not a quarter turn
      {"/Rotate 3600000000000000000000", 0, 612, 792},  // beyond 64 bits, read as a real
      {"/Rotate 1000000000000000000000.5", 0, 612, 792},
      {"/CropBox [4 0 R 50 500 700]", 0, 450, 650},  // an edge held by reference
      {"/CropBox [50 50 500 700 9]", 0, 612, 792},   // not four elements: no crop box
      {"/CropBox [700 800 900 900]", 0, 612, 792},   // outside the media box
  };
  for (const auto& c : kCases) {
    const testing::ScratchFolder folder;
    const std::string path = folder.Path("case.pdf");
    PdfBuilder pdf = testing::SimpleDocument(1, std::string("/MediaBox [0 0 612 792] ") + c.entries);
    // This becomes object 4, the left edge that one crop box refers to: 500 - 50 gives the width
    // of 450.
    pdf.Add("50");
    pdf.WriteTo(path);
    // Whole turns drop out: -450 plus 720 is 270, hence 3.
    EXPECT_EQ(GetPageRotationOfFile(path, 0), c.rotation) << c.entries;
    const PageSize size = GetPageSizeOfFile(path, 0);
    EXPECT_DOUBLE_EQ(size.width, c.width) << c.entries;
    EXPECT_DOUBLE_EQ(size.height, c.height) << c.entries;
  }
  const testing::ScratchFolder folder;
  const std::string path = folder.Path("badcrop.pdf");
  // A crop box with four elements of which one is no number is an error, whereas one with five
  // elements is ignored above.
  testing::SimpleDocument(1, "/MediaBox [0 0 612 792] /CropBox [0 0 /A 9]").WriteTo(path);
  try {
    GetPageSizeOfFile(path, 0);
    ADD_FAILURE();
  } catch (const CPDFProcException& failure) {
    EXPECT_EQ(failure.GetErrorCode(), prcResult::kInvalidFileFormat);
  }
}

TEST(PageTree, MapsDisplayedRectanglesToPageSpace) {
  // The arguments are left, top, right, bottom. The box has y growing upwards, while the given
  // rectangle is measured down from the displayed top edge.
  const CZDOCRect box(0, 792, 612, 0);
  const CZDOCRect given(10, 20, 110, 70);
  // Unturned, only y is flipped: 792 - 20 = 772 and 792 - 70 = 722.
  const CZDOCRect upright = TransformRectForRotation(box, RotateRectForPage(0, box, given), 0);
  EXPECT_EQ(upright.left, 10);
  EXPECT_EQ(upright.top, 772);
  EXPECT_EQ(upright.right, 110);
  EXPECT_EQ(upright.bottom, 722);
  const CZDOCRect turned = TransformRectForRotation(box, RotateRectForPage(90, box, given), 90);
  EXPECT_EQ(turned.left, 20);  // on a page turned clockwise, the displayed top edge is the box's left edge
  EXPECT_EQ(turned.bottom, 10);
}

}  // namespace
}  // namespace zel::pivra::processor
