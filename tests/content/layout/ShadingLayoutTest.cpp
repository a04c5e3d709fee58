// Shadings cut into polygons of one colour, through sh and pattern fills.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/interpreter/ContentErrors.h"
#include "content/layout/LayoutFixture.h"
#include "content/layout/PageLayoutContext.h"
#include "support/PdfBuilder.h"

namespace zel::pivra::testing {
namespace {

using namespace content;

// Each test puts a shading or pattern into the resources of a small page, converts it with
// ConvertPage and judges the filled paths or the result code. Fills picks those paths out in page
// order, so front and back stand for the first and last colour step. The extra objects in the last
// argument are numbered from 5, which is why shadings reach the grey ramp as 5 0 R and a second
// extra object as 6 0 R.
constexpr std::string_view kGrayRamp = "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>";

// The pointers lead into page.paths, so they hold only while that page lives and its paths stay
// unchanged. Assigning a new conversion to the same variable ends them.
std::vector<const CZDOCPath*> Fills(const CZDOCPage& page) {
  std::vector<const CZDOCPath*> fills;
  for (const CZDOCPath& path : page.paths) {
    if ((path.paintFlags & kPaintFill) != 0) fills.push_back(&path);
  }
  return fills;
}

TEST(ShadingLayout, AxialShadingsGiveBandsAcrossTheAxis) {
  const std::string shading = "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 100 0] /Function 5 0 R >>";
  // The rectangle only clips: W n paints nothing, so it adds no fill of its own to the count
  // below.
  const ConvertedPage converted = ConvertPage("q 0 0 100 50 re W n /Sh0 sh Q", kAnalysePaths, -1,
                                              "/Shading << /Sh0 " + shading + " >>", {kGrayRamp});
  EXPECT_EQ(converted.result, 0u);
  const auto bands = Fills(converted.page);
  // This has to be an ASSERT, as front, back and the indexes 100 and 101 below would read outside
  // a shorter list.
  ASSERT_EQ(bands.size(), 256u);
  // Dark on the left, light on the right, each band 100/256 wide, from 0 to 100.
  const auto span = [](const CZDOCPath& band) {
    // Both limits start on the wrong side of any page coordinate, so the first element replaces
    // them.
    float low = 1e9f, high = -1e9f;
    for (const CZDOCPath& e : band.elements) low = std::min({low, e.x1, e.x2}), high = std::max({high, e.x1, e.x2});
    return std::pair(low, high);
  };
  for (const CZDOCPath* band : bands) EXPECT_NEAR(span(*band).second - span(*band).first, 100.0 / 256, 1e-3);
  EXPECT_NEAR(span(*bands.front()).first, 0, 1e-3);
  EXPECT_NEAR(span(*bands.back()).second, 100, 1e-3);
  // For a grey, one byte tells the level. The bounds leave two levels of room at each end, since a
  // band may take its colour from its edge or from its middle.
  EXPECT_LE(bands.front()->fillColor & 0xFF, 2u);
  EXPECT_GE(bands.back()->fillColor & 0xFF, 0xFDu);
  // The strict comparison fails if neighbouring bands share a colour or come in the wrong order.
  EXPECT_LT(bands[100]->fillColor & 0xFF, bands[101]->fillColor & 0xFF);
}

TEST(ShadingLayout, FunctionAndRadialShadingsAndPatterns) {
  // Four equal corners: the first split is filled at once.
  const std::string flat =
      "<< /ShadingType 1 /ColorSpace /DeviceRGB /Function << /FunctionType 2 /Domain [0 1] "
      "/C0 [1 0 0] /C1 [1 0 0] /N 1 >> /Matrix [100 0 0 100 100 100] >>";
  // The matrix takes the unit square to x and y from 100 to 200. C0 equals C1, so the colour is
  // the same at each point.
  ConvertedPage converted = ConvertPage("/Sh0 sh", kAnalysePaths, -1, "/Shading << /Sh0 " + flat + " >>");
  ASSERT_EQ(Fills(converted.page).size(), 4u);
  // Pure red reads as 0x0000FF because red sits in the lowest byte.
  EXPECT_EQ(Fills(converted.page)[0]->fillColor, 0x0000FFu);

  // Both circles are centred on (300, 300) and the radius grows from 0 to 100, so the outermost
  // ring ends at x = 300 + 100 = 400.
  const std::string radial =
      "<< /ShadingType 3 /ColorSpace /DeviceGray /Coords [300 300 0 300 300 100] /Function 5 0 R >>";
  converted = ConvertPage("/Sh0 sh", kAnalysePaths, -1, "/Shading << /Sh0 " + radial + " >>", {kGrayRamp});
  const auto rings = Fills(converted.page);
  ASSERT_FALSE(rings.empty());
  EXPECT_LE(rings.size(), 256u);
  EXPECT_NEAR(rings.back()->rect.right, 400, 3);  // widened by the line width

  // The same ramp as a pattern that fills a rectangle; a tiling pattern paints nothing.
  const std::string pattern =
      "<< /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceGray "
      "/Coords [0 0 100 0] /Function 5 0 R >> >>";
  converted = ConvertPage("/Pattern cs /P0 scn 0 0 100 50 re f /Pattern cs /T0 scn 0 0 100 50 re f", kAnalysePaths, -1,
                          "/Pattern << /P0 " + pattern + " /T0 6 0 R >>",
                          {kGrayRamp, "<< /PatternType 1 /PaintType 1 /TilingType 1 >>"});
  // All 256 fills come from P0. A tiling pattern that painted its rectangle would make it 257.
  EXPECT_EQ(Fills(converted.page).size(), 256u);
}

TEST(ShadingLayout, TheTextOptionsCutNothingAndBadShadingsFailThePage) {
  const std::string shading = "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 100 0] /Function 5 0 R >>";
  // With kAnalysePaths the same shading gives one path for each band; here the options alone keep
  // the list empty.
  EXPECT_TRUE(ConvertPage("/Sh0 sh", kTextExtractionOptions, 0, "/Shading << /Sh0 " + shading + " >>", {kGrayRamp})
                  .page.paths.empty());
  // A limit stops the cutting with the limit.
  EXPECT_EQ(
      ConvertPage("/Sh0 sh", kAnalysePaths, 10, "/Shading << /Sh0 " + shading + " >>", {kGrayRamp}).page.paths.size(),
      10u);
  // The first four entries have three coordinates where an axis needs four, a background of three
  // components for a one-component grey, an unknown shading type, and nine functions where grey
  // takes one.
  const char* bad[] = {
      "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 100] /Function 5 0 R >>",
      "<< /ShadingType 2 /ColorSpace /DeviceGray /Background [1 2 3] /Coords [0 0 1 0] /Function 5 0 R >>",
      "<< /ShadingType 9 /ColorSpace /DeviceGray >>",
      "<< /ShadingType 1 /ColorSpace /DeviceGray /Function [5 0 R 5 0 R 5 0 R 5 0 R 5 0 R 5 0 R 5 0 R 5 0 R 5 0 R] >>",
      // A function that contains itself.
      "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 1 0] /Function 6 0 R >>",
  };
  for (const char* entry : bad) {
    // Each entry gets both extra objects, but only the last refers to object 6, the function whose
    // sole part is object 6 again.
    const ConvertedPage converted =
        ConvertPage("/Sh0 sh", kAnalysePaths, -1, std::string("/Shading << /Sh0 ") + entry + " >>",
                    {kGrayRamp, "<< /FunctionType 3 /Domain [0 1] /Functions [6 0 R] /Bounds [] /Encode [0 1] >>"});
    EXPECT_EQ(converted.result, kContentFailed) << entry;
  }
  // A tiling pattern paints nothing, but one without its required entries is as malformed as a bad shading.
  const std::string tiling = "/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /YStep 10 /Resources << >>";
  // Here object 5 is the pattern stream itself, and its dictionary lacks /XStep.
  EXPECT_EQ(ConvertPage("/Pattern cs /T0 scn 0 0 100 50 re f", kAnalysePaths, -1, "/Pattern << /T0 5 0 R >>",
                        {Stream("", tiling)})
                .result,
            kContentFailed);
  // The same pattern with /XStep added must get through, which ties the failure above to that one
  // entry. Only kContentFailed is ruled out, not other results.
  EXPECT_NE(ConvertPage("/Pattern cs /T0 scn 0 0 100 50 re f", kAnalysePaths, -1, "/Pattern << /T0 5 0 R >>",
                        {Stream("", tiling + " /XStep 10")})
                .result,
            kContentFailed);
}

}  // namespace
}  // namespace zel::pivra::testing
