// Painted paths, clips and the text that paint covers, through the page conversion.
#include <gtest/gtest.h>

#include "content/layout/LayoutFixture.h"
#include "content/layout/PageLayoutContext.h"

namespace zel::pivra::testing {
namespace {

using namespace content;

constexpr std::uint32_t kPaths = kAnalysePaths;

TEST(PathLayout, PathsTakeTheirTypeFromTheirShape) {
  struct Case {
    const char* content;
    std::size_t paths;
    std::uint32_t type, flags;
    std::size_t elements;
  } cases[] = {
      {"1 0 0 rg 100 100 20 30 re f", 1, kPathFilledRect, kPaintFill, 0},
      {"100 100 20 8 re f", 1, kPathGeneral, kPaintFill, 1},  // general elements stay
      {"3 w 100 100 20 30 re S", 1, kPathStrokedRect, kPaintStroke, 0},
      {"0 0 10 10 re 20 0 10 10 re f", 1, kPathGeneral, kPaintAdjacentRects, 2},
      {"100 100 m 200 200 l S", 1, kPathGeneral, kPaintStroke, 1},
      {"100 100 m 200 200 l 300 100 l S", 1, kPathGeneral, kPaintStroke, 2},
      {"100 100 m 150 200 200 200 300 100 c f", 1, kPathGeneral, kPaintFill, 1},
      {"100 100 m 100 100 l S", 0, 0, 0, 0},                                   // no length
      {"-100 -100 10 10 re f", 0, 0, 0, 0},                                    // off the page
      {"100 100 20 30 re n", 0, 0, 0, 0},                                      // ended unpainted
      {"0.7071 0.7071 -0.7071 0.7071 300 300 cm 0 0 50 50 re f", 0, 0, 0, 0},  // no longer a rectangle
  };
  for (const Case& c : cases) {
    const ConvertedPage converted = ConvertPage(c.content, kPaths, -1);
    EXPECT_EQ(converted.result, 0u) << c.content;
    ASSERT_EQ(converted.page.paths.size(), c.paths) << c.content;
    if (c.paths == 0) continue;
    const CZDOCPath& path = converted.page.paths[0];
    EXPECT_EQ(path.pathType, c.type) << c.content;
    EXPECT_EQ(path.paintFlags, c.flags) << c.content;
    EXPECT_EQ(path.elements.size(), c.elements) << c.content;
  }
  const CZDOCPath red = ConvertPage(cases[0].content, kPaths, -1).page.paths.at(0);
  EXPECT_EQ(red.color, 0x0000FFu);
  EXPECT_EQ(ConvertPage(cases[2].content, kPaths, -1).page.paths.at(0).width, 3.0f);
  // A curve starts where the point before it lies, so its box reaches back to that point.
  EXPECT_LT(ConvertPage(cases[6].content, kPaths, -1).page.paths.at(0).rect.left, 100.0f);
}

TEST(PathLayout, AxisLinesAreCutToThePageAndWidened) {
  const CZDOCPath line = ConvertPage("2 w 100 700 m 300 700 l S", kPaths, -1).page.paths.at(0);
  EXPECT_EQ(line.pathType, kPathAxisLine);
  EXPECT_TRUE(line.IsHorizontal());
  EXPECT_EQ(line.x1, 100);
  EXPECT_EQ(line.x2, 300);
  EXPECT_EQ(line.y1, 700);
  EXPECT_EQ(line.width, 2);
  EXPECT_EQ(line.rect.top, 701);
  EXPECT_EQ(line.rect.bottom, 699);
  // A hairline gets a width that shows.
  EXPECT_EQ(ConvertPage("0.004 w 100 700 m 300 700 l S", kPaths, -1).page.paths.at(0).width, 1.0f);
}

TEST(PathLayout, TheGraphicsLimitAndTheTextOptionsMakeNoPath) {
  EXPECT_TRUE(ConvertPage("100 100 20 30 re f", kTextExtractionOptions, 0).page.paths.empty());
  EXPECT_TRUE(ConvertPage("100 100 20 30 re f", kPaths | kNoCoverAnalysis, -1).page.paths.empty());
  EXPECT_EQ(ConvertPage("1 1 20 30 re f 2 2 20 30 re f 3 3 20 30 re f", kPaths, 2).page.paths.size(), 2u);
}

TEST(PathLayout, ClipsNarrowAndQRestoresThem) {
  // W n inside q: the clip path itself, then the clip Q leaves: the page's own, so no clip path follows.
  ConvertedPage converted = ConvertPage("q 100 100 50 50 re W n Q 0 0 612 792 re f", kPaths, -1);
  ASSERT_EQ(converted.page.paths.size(), 2u);
  EXPECT_EQ(converted.page.paths[0].paintFlags, kPaintClip);
  EXPECT_EQ(converted.page.paths[1].rect.right, 612);  // the fill after Q is not clipped

  // A clip set before q is restored by Q, which records it as a clip path.
  // The clip takes the line width as a stroke would.
  converted =
      ConvertPage("100 100 50 50 re W n q 120 120 100 100 re W n Q 0 0 300 792 re 300 0 312 792 re f", kPaths, -1);
  ASSERT_EQ(converted.page.paths.size(), 4u);
  EXPECT_EQ(converted.page.paths[1].rect.left, 119);
  EXPECT_EQ(converted.page.paths[2].rect.left, 99);
  EXPECT_EQ(converted.page.paths[2].elements.size(), 1u);
  EXPECT_EQ(converted.page.paths[3].rect.right, 151);  // still clipped by the first rectangle
}

TEST(PathLayout, PaintHidesTheTextItCoversWithinTheClip) {
  const std::string text = "BT /F1 12 Tf 100 700 Td (Covered) Tj ET BT /F1 12 Tf 250 400 Td (Hole) Tj ET ";
  struct Case {
    std::string paint;
    std::uint32_t options;
    int limit;
    std::size_t kept;
  } cases[] = {
      {"0 0 612 792 re f", kPaths, -1, 0},
      {"0 0 612 792 re f", kTextExtractionOptions, 0, 2},  // the text roads cover nothing
      {"0 0 612 792 re f", kPaths | kNoCoverAnalysis, -1, 2},
      {"q 0 0 50 50 re W n 0 0 612 792 re f Q", kPaths, -1, 2},      // clipped away from the text
      {"50 50 500 700 re 200 300 200 200 re f*", kPaths, -1, 1},     // even-odd: the hole keeps its text
      {"50 50 500 700 re 200 300 200 200 re f", kPaths, -1, 0},      // non-zero: no hole
      {"50 380 m 500 380 l 500 420 l 50 420 l h f", kPaths, -1, 1},  // a polygon over the second line only
  };
  for (const Case& c : cases) {
    const ConvertedPage converted = ConvertPage(text + c.paint, c.options, c.limit);
    EXPECT_EQ(converted.phrasesKept, c.kept) << c.paint;
  }
}

TEST(PathLayout, TextOnPaintStandsOutFromIt) {
  // White text: on the page's white it cannot be seen, on a painted area it is taken to stand out in black.
  const std::string white = "1 1 1 rg BT /F1 12 Tf 72 700 Td (White) Tj ET";
  EXPECT_EQ(ConvertPage(white, kPaths, -1).phrasesKept, 0u);
  const ConvertedPage painted = ConvertPage("0 0 1 rg 50 650 300 100 re f " + white, kPaths, -1);
  ASSERT_EQ(painted.phrasesKept, 1u);
  EXPECT_EQ(painted.page.phrases[0].textColor, 0xFFFFFFu);
  EXPECT_EQ(painted.page.phrases[0].backColor, 0u);
}

}  // namespace
}  // namespace zel::pivra::testing
