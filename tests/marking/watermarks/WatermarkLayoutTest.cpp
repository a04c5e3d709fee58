/*
 * Checks watermark layout by plain arithmetic, without writing a PDF. PlaceLines takes a block's
 * measures, a placement and a page of 612 by 792 points and gives one matrix per line, compared
 * here as operand text or by its e and f. Fixed font measures let the expected numbers be worked
 * out by hand. The last test covers cutting text into lines and filling in the page count.
 */
#include <gtest/gtest.h>

#include "marking/NumberText.h"
#include "marking/watermarks/WatermarkLayout.h"
#include "marking/watermarks/WatermarkText.h"
#include "objects/ZosSink.h"

namespace zel::pivra::testing {
namespace {

using marking::FormatReal;
using marking::WatermarkBlock;
using marking::WatermarkPlacement;
using processor::prnWmarkAlignment;
using processor::prnWmarkHPosition;
using processor::prnWmarkVPosition;

// 72 points of a face whose ascent, descent and height are 905, 212 and 1117 thousandths.
WatermarkBlock Block(std::vector<double> widths, double angle = 0) {
  return {72, angle, {65.16, 15.264, 80.424}, std::move(widths)};
}

std::string Operands(const marking::Matrix& matrix) { return matrix.Operands(FormatReal); }

TEST(WatermarkLayout, PlacesALineByItsPositionAndOffsets) {
  const WatermarkPlacement centred{prnWmarkHPosition::kCenter, prnWmarkVPosition::kMiddle};
  // Across, (612 - 300) / 2 = 156; up, 396 - (65.16 - 15.264) / 2 = 371.052, which centres the
  // span from descent to ascent.
  EXPECT_EQ(Operands(marking::PlaceLines(Block({300}), centred, 612, 792).at(0)), "72 0 0 72 156 371.052");
  const WatermarkPlacement corner{prnWmarkHPosition::kLeft, prnWmarkVPosition::kTop, prnWmarkAlignment::kCenter, 1, 1};
  // Offsets are in inches, so 1 is 72 points, and the ascent comes off as well: 792 - 72 - 65.16 =
  // 654.84.
  EXPECT_EQ(Operands(marking::PlaceLines(Block({300}), corner, 612, 792).at(0)), "72 0 0 72 72 654.84");
  const WatermarkPlacement far{prnWmarkHPosition::kRight, prnWmarkVPosition::kBottom, prnWmarkAlignment::kCenter, 1, 1};
  // Its right end 72 points in from the right edge, its descent 72 points above the bottom.
  EXPECT_EQ(Operands(marking::PlaceLines(Block({300}), far, 612, 792).at(0)), "72 0 0 72 240 87.264");
  // Values outside the enums fall back to centre and middle, where the offsets of 5 change
  // nothing.
  const WatermarkPlacement odd{static_cast<prnWmarkHPosition>(7), static_cast<prnWmarkVPosition>(-1),
                               prnWmarkAlignment::kCenter, 5, 5};
  EXPECT_EQ(Operands(marking::PlaceLines(Block({300}), odd, 612, 792).at(0)), "72 0 0 72 156 371.052");
  // 72 times the cosine of 45 degrees is 50.9117; the shift that follows is not compared.
  EXPECT_TRUE(Operands(marking::PlaceLines(Block({300}, 45), centred, 612, 792).at(0))
                  .starts_with("50.9117 50.9117 -50.9117 50.9117 "));
}

TEST(WatermarkLayout, AlignsLinesAmongThemselvesAroundTheMiddleOne) {
  const WatermarkPlacement right{prnWmarkHPosition::kCenter, prnWmarkVPosition::kMiddle, prnWmarkAlignment::kRight};
  const auto lines = marking::PlaceLines(Block({100, 300, 200}), right, 612, 792);
  ASSERT_EQ(lines.size(), 3u);
  // Shifts of 100, 0 and 50 bring the right ends together; the first line stands a line above the middle one.
  EXPECT_DOUBLE_EQ(lines[0].e, 356);
  EXPECT_DOUBLE_EQ(lines[1].e, 156);
  EXPECT_DOUBLE_EQ(lines[2].e, 256);
  EXPECT_DOUBLE_EQ(lines[0].f - lines[1].f, 80.424);
  EXPECT_DOUBLE_EQ(lines[1].f - lines[2].f, 80.424);
  const WatermarkPlacement left{prnWmarkHPosition::kCenter, prnWmarkVPosition::kMiddle, prnWmarkAlignment::kLeft};
  for (const auto& line : marking::PlaceLines(Block({100, 300, 200}), left, 612, 792)) EXPECT_DOUBLE_EQ(line.e, 156);
}

TEST(WatermarkText, SplitsAtCrLfAndPutsInThePageCount) {
  using Lines = std::vector<std::u16string>;
  // A lone line feed does not split, and a CR LF at the end leaves an empty last line.
  EXPECT_EQ(marking::SplitLinesWide(u"a\r\nb\nc\r\n"), (Lines{u"a", u"b\nc", u""}));
  EXPECT_EQ(marking::SplitLinesWide(u"\r\n"), (Lines{u"", u""}));
  EXPECT_EQ(marking::SplitLinesWide(u""), Lines{});
  // Both marks give the total. In "%%P" the first percent sign stays and the second pairs with the
  // P; a percent sign that starts no mark is kept.
  for (const auto& [line, expected] : std::vector<std::pair<std::u16string, std::u16string>>{
           {u"Page %p of %P", u"Page 12 of 12"}, {u"%%P", u"%12"}, {u"100%", u"100%"}, {u"%q%", u"%q%"}}) {
    std::u16string text = line;
    marking::ReplacePageCount(text, 12);
    EXPECT_EQ(text, expected);
  }
}

}  // namespace
}  // namespace zel::pivra::testing
