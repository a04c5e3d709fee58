// Image XObjects and inline images into RGB pixels, against pictures whose colours are known.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "content/graphics/ColorSpace.h"
#include "content/images/ImageSamples.h"
#include "content/interpreter/ContentErrors.h"
#include "content/layout/LayoutFixture.h"
#include "content/layout/PageLayoutContext.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::testing {
namespace {

using namespace content;
using namespace std::string_literals;

using Pixels = std::vector<std::uint8_t>;

constexpr std::uint32_t kImages = kImageElements;

// The page draws /Im0, object 5, scaled to 100 x 100 at (100, 100), after `before`.
ConvertedPage DrawImage(const std::string& image, const std::string& before = "",
                        const std::string& matrix = "100 0 0 100 100 100") {
  // `before` runs outside the q and Q pair, so a fill colour set there is still in force when the
  // image is drawn. The -1 sets no limit on the number of images.
  return ConvertPage(before + " q " + matrix + " cm /Im0 Do Q", kImages, -1, "/XObject << /Im0 5 0 R >>", {image});
}

// Taking int lets cases write bytes above 127 without a narrowing error, and appending one at a
// time keeps zero bytes that a plain string literal would end at.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}

TEST(ImageConversion, XObjectSamplesBecomeRGB) {
  struct Case {
    std::string dict;
    std::string data;
    // The width expected of the result, not always the /Width of the dictionary: the one-bit case
    // declares 3 and yields 8.
    int width;
    Pixels pixels;
  } cases[] = {
      {"/Width 2 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8",
       Bytes({255, 0, 0, 0, 0, 255}),
       2,
       {255, 0, 0, 0, 0, 255}},
      {"/Width 2 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8", Bytes({0, 128}), 2, {0, 0, 0, 128, 128, 128}},
      // Four-bit RGB: the six samples of two pixels read in order from three bytes.
      {"/Width 2 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 4",
       Bytes({0xF0, 0x00, 0xF0}),
       2,
       {255, 0, 0, 0, 255, 0}},
      {"/Width 2 /Height 1 /ColorSpace [/Indexed /DeviceRGB 1 <FF000000FF00>] /BitsPerComponent 8",
       Bytes({1, 0}),
       2,
       {0, 255, 0, 255, 0, 0}},
      // An index past the table takes its last entry.
      {"/Width 1 /Height 1 /ColorSpace [/Indexed /DeviceRGB 1 <FF000000FF00>] /BitsPerComponent 8",
       Bytes({200}),
       1,
       {0, 255, 0}},
      {"/Width 1 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8 /Decode [1 0 1 0 1 0]",
       Bytes({255, 0, 255}),
       1,
       {0, 255, 0}},
      {"/Width 1 /Height 1 /ColorSpace /DeviceCMYK /BitsPerComponent 8", Bytes({0, 0, 0, 255}), 1, {0, 0, 0}},
      // One-bit gray, 3 wide: the row's byte holds 8 samples, all of which become pixels, its bits below the
      // highest one set.
      {"/Width 3 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 1",
       Bytes({0x20}),
       8,
       {0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}},
      // Short data reads as white.
      {"/Width 2 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8", Bytes({0}), 2, {0, 0, 0, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    const ConvertedPage converted = DrawImage(Stream(c.data, "/Type /XObject /Subtype /Image " + c.dict));
    EXPECT_EQ(converted.result, 0u) << c.dict;
    // Fatal, because images[0] is read next.
    ASSERT_EQ(converted.page.images.size(), 1u) << c.dict;
    const CZDOCImage& image = converted.page.images[0];
    EXPECT_EQ(image.width, c.width) << c.dict;
    EXPECT_EQ(image.data, c.pixels) << c.dict;
    EXPECT_EQ(image.name, "Im0");
    EXPECT_EQ(image.rect.left, 100);
    // The unit square is scaled by 100 and moved up by 100, and y grows upwards, so the top edge
    // is at 200.
    EXPECT_EQ(image.rect.top, 200);
  }
}

// A grey space that counts its conversions, as one that runs a function for each would cost.
class CountingGray final : public ZELColorSpace {
 public:
  // Holds a reference to the caller's counter, which must outlive the colour space and its clones.
  explicit CountingGray(int& calls) : calls_(calls) {}
  // The clone shares the same counter, so conversions made through a copy are counted too.
  std::unique_ptr<ZELColorSpace> Clone() const override { return std::make_unique<CountingGray>(calls_); }
  ColorSpaceMode GetMode() const override { return ColorSpaceMode::kDeviceGray; }
  int GetNComps() const override { return 1; }
  void GetRGB(double* components, double* rgb) const override {
    ++calls_;
    rgb[0] = rgb[1] = rgb[2] = components[0];
  }

 private:
  int& calls_;
};

// The image has 4096 samples but a byte has only 256 values, so a conversion for each pixel would
// go far over the limit checked below.
TEST(ImageConversion, EachSampleValueOfOneComponentIsConvertedOnce) {
  constexpr int kSide = 64;
  int calls = 0;
  ImageAttributes attributes;
  attributes.colorSpace = std::make_shared<CountingGray>(calls);
  attributes.width = attributes.height = kSide;
  attributes.bitsPerComponent = 8;
  std::string raw(kSide * kSide, '\0');
  // 7 and 256 share no factor, so the samples run through all 256 values, each 16 times.
  for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<char>(i * 7 % 256);
  CZDOCImage element;
  ASSERT_TRUE(ConvertImageSamples(ImageVariant::kXObject, element, raw, attributes, nullptr));
  EXPECT_LE(calls, 256);
  ASSERT_EQ(element.data.size(), raw.size() * 3);
  // The first pixel, one after the values have wrapped round (37 * 7 = 259, which gives 3) and the
  // last. The + 1 below picks the green byte of each.
  for (const std::size_t pixel : {std::size_t{0}, std::size_t{37}, raw.size() - 1}) {
    // A gray byte must come back unchanged after being scaled to 0 to 1 and back.
    EXPECT_EQ(element.data[pixel * 3 + 1], static_cast<std::uint8_t>(raw[pixel])) << pixel;
  }
}

// 0x40 is 01 in its first two bits. With the default Decode a 0 bit is painted, here in the red
// set by rg, and a 1 bit is left white.
TEST(ImageConversion, MasksTakeTheFillColour) {
  const ConvertedPage converted =
      DrawImage(Stream(Bytes({0x40}), "/Type /XObject /Subtype /Image /Width 2 /Height 1 /ImageMask true"), "1 0 0 rg");
  ASSERT_EQ(converted.page.images.size(), 1u);
  const Pixels& p = converted.page.images[0].data;
  // Only the first two pixels are compared, because a one-bit row may yield a pixel for each bit
  // of its byte, more than the declared width.
  ASSERT_GE(p.size(), 6u);
  EXPECT_EQ(Pixels(p.begin(), p.begin() + 6), (Pixels{255, 0, 0, 255, 255, 255}));
  EXPECT_EQ(converted.page.images[0].isMask, 1);
}

TEST(ImageConversion, PixelsFollowTheOrientationOfThePage) {
  const std::string image = Stream(Bytes({1, 2, 3, 4}),
                                   "/Type /XObject /Subtype /Image /Width 2 /Height 2 "
                                   "/ColorSpace /DeviceGray /BitsPerComponent 8");
  // The three channels of a gray pixel are equal, so the first byte of each triple is enough.
  const auto gray = [](const CZDOCImage& im) {
    Pixels g;
    for (std::size_t i = 0; i < im.data.size(); i += 3) g.push_back(im.data[i]);
    return g;
  };
  // The identity case: rows run from the top down, as in the image data. at(0) throws on an empty
  // list, so a lost image fails the test instead of reading past the end.
  EXPECT_EQ(gray(DrawImage(image).page.images.at(0)), (Pixels{1, 2, 3, 4}));
  // Upside down: the rows come in reverse order.
  EXPECT_EQ(gray(DrawImage(image, "", "100 0 0 -100 100 200").page.images.at(0)), (Pixels{3, 4, 1, 2}));
  // Mirrored: each row reversed.
  EXPECT_EQ(gray(DrawImage(image, "", "-100 0 0 100 200 100").page.images.at(0)), (Pixels{2, 1, 4, 3}));
  // A quarter turn turns the pixels.
  const CZDOCImage turned = DrawImage(image, "", "0 -100 100 0 100 200").page.images.at(0);
  // The matrix turns the picture clockwise: the left column, 1 above 3, becomes the top row read
  // as 3 1, and the right column becomes the bottom row, 4 2.
  EXPECT_EQ(gray(turned), (Pixels{3, 1, 4, 2}));
}

// The s suffix matters on data with zero bytes: without it the string would end at the first one
// and lose EI. In the ASCII85 case a single z stands for four zero bytes, exactly the four black
// pixels of a 2 by 2 gray image.
TEST(ImageConversion, InlineImagesShareTheConversion) {
  struct Case {
    std::string image;
    Pixels pixels;
  } cases[] = {
      {"BI /W 2 /H 1 /CS /RGB /BPC 8 ID \xFF\x00\x00\x00\xFF\x00\nEI"s, {255, 0, 0, 0, 255, 0}},
      {"BI /W 2 /H 2 /CS /G /BPC 8 /F /A85 ID z~>\nEI", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"BI /W 2 /H 1 /CS [/I /RGB 1 <FF000000FF00>] /BPC 8 ID \x01\x00\nEI"s, {0, 255, 0, 255, 0, 0}},
      {"BI /W 1 /H 1 /CS /G /BPC 8 /D [1 0] ID \x00\nEI"s, {255, 255, 255}},
      // Hexadecimal data has no decoder of its own: the text is the samples.
      {"BI /W 1 /H 1 /CS /G /BPC 8 /F /AHx ID A>\nEI", {65, 65, 65}},
  };
  for (const Case& c : cases) {
    const ConvertedPage converted = ConvertPage("q 10 0 0 10 0 0 cm " + c.image + " Q", kImages, -1);
    EXPECT_EQ(converted.result, 0u) << c.image;
    ASSERT_EQ(converted.page.images.size(), 1u) << c.image;
    EXPECT_EQ(converted.page.images[0].data, c.pixels) << c.image;
  }
}

TEST(ImageConversion, LimitsSizesAndTheTextOptions) {
  const std::string image = Stream(Bytes({0}),
                                   "/Type /XObject /Subtype /Image /Width 1 /Height 1 "
                                   "/ColorSpace /DeviceGray /BitsPerComponent 8");
  // Three draws of the XObject and one inline image, so four images when nothing limits them. The
  // inline one counts towards the same total.
  const std::string three = "/Im0 Do /Im0 Do /Im0 Do BI /W 1 /H 1 /CS /G /BPC 8 ID \x00\nEI"s;
  EXPECT_EQ(ConvertPage(three, kImages, -1, "/XObject << /Im0 5 0 R >>", {image}).page.images.size(), 4u);
  // The limit stops collection after two images.
  EXPECT_EQ(ConvertPage(three, kImages, 2, "/XObject << /Im0 5 0 R >>", {image}).page.images.size(), 2u);
  EXPECT_TRUE(ConvertPage(three, kTextExtractionOptions, 0, "/XObject << /Im0 5 0 R >>", {image}).page.images.empty());
  // In turn: too many pixels, a negative width, a bit depth that PDF does not allow, no colour
  // space, and a JPXDecode filter.
  const char* refused[] = {
      "/Width 100000 /Height 100000 /ColorSpace /DeviceGray /BitsPerComponent 8",
      "/Width -5 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8",
      "/Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 3",
      "/Width 1 /Height 1 /BitsPerComponent 8",
      "/Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /JPXDecode",
  };
  for (const char* dict : refused) {
    const ConvertedPage converted =
        DrawImage(Stream(Bytes({0}), std::string("/Type /XObject /Subtype /Image ") + dict));
    // A refused image is left out without failing the page, so the result stays 0. Compare the
    // Decode case below, which fails the conversion as a whole.
    EXPECT_EQ(converted.result, 0u) << dict;
    EXPECT_TRUE(converted.page.images.empty()) << dict;
  }
  // Five components cannot take their Decode pairs from eight values.
  const ConvertedPage decode = ConvertPage(
      "/Im0 Do", kImages, -1, "/XObject << /Im0 5 0 R >>",
      {Stream(Bytes({0, 0, 0, 0, 0}),
              "/Type /XObject /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 /Decode [0 1 0 1 0 1 0 1 0 1] "
              "/ColorSpace [/DeviceN [/A /B /C /D /E] /DeviceGray 6 0 R]"),
       Stream("{ pop pop pop pop }", "/FunctionType 4 /Domain [0 1 0 1 0 1 0 1 0 1] /Range [0 1]")});
  // The function, object 6, takes five inputs and pops four, leaving one gray value, so the tint
  // transform itself is well formed.
  EXPECT_EQ(decode.result, kContentFailed);
}

TEST(ImageConversion, ImagesInFormsHideTheTextTheyCover) {
  const std::string image = Stream(Bytes({0}),
                                   "/Type /XObject /Subtype /Image /Width 1 /Height 1 "
                                   "/ColorSpace /DeviceGray /BitsPerComponent 8");
  // The form carries its own resources, since Im0 is looked up there and not in the page's. Inside
  // it the image covers just the unit square at the origin, so the box that reaches the text at
  // (100, 700) is the form's BBox.
  const std::string form = Stream("/Im0 Do",
                                  "/Type /XObject /Subtype /Form /BBox [0 0 612 792] "
                                  "/Resources << /XObject << /Im0 5 0 R >> >>");
  // The text has to be drawn first: what is painted later is what can cover it.
  const std::string text = "BT /F1 12 Tf 100 700 Td (Under) Tj ET ";
  // Image and form are added in this order, which makes them objects 5 and 6, as the references
  // expect.
  EXPECT_EQ(ConvertPage(text + "/Fm0 Do", kImages, -1, "/XObject << /Fm0 6 0 R >>", {image, form}).phrasesKept, 0u);
  // The same page with the cover analysis switched off keeps its phrase, which shows that the
  // analysis is what removed it above.
  EXPECT_EQ(ConvertPage(text + "/Fm0 Do", kImages | kNoCoverAnalysis, -1, "/XObject << /Fm0 6 0 R >>", {image, form})
                .phrasesKept,
            1u);
  // At page level an image has no box to cover with.
  EXPECT_EQ(ConvertPage(text + "/Im0 Do", kImages, -1, "/XObject << /Im0 5 0 R >>", {image}).phrasesKept, 1u);
}

// The pixels of the first image of a file as pdfimages writes them (PPM, or PGM for gray), as RGB; or nothing.
Pixels TheirPixels(const ScratchFolder& folder, const std::string& input) {
  const std::string prefix = folder / "theirs";
  // Only page 1 is extracted. The quotes keep a path with spaces in one piece, though not one that
  // itself contains a single quote.
  if (std::system(("pdfimages -f 1 -l 1 '" + input + "' '" + prefix + "'").c_str()) != 0) return {};
  // The tool numbers its output from 000 and picks the extension by the kind of image, so both are
  // tried.
  for (const char* ext : {"-000.ppm", "-000.pgm"}) {
    std::FILE* file = std::fopen((prefix + ext).c_str(), "rb");
    if (!file) continue;
    char magic[3] = {};
    int width = 0, height = 0, max = 0;
    if (std::fscanf(file, "%2s %d %d %d", magic, &width, &height, &max) != 4 || width <= 0 || height <= 0) break;
    // Exactly one whitespace byte separates the header from the samples. Leaving it unread would
    // shift every pixel by one byte.
    std::fgetc(file);
    // P5 is gray with one byte for each pixel, P6 is RGB with three.
    const bool gray = magic[1] == '5';
    Pixels pixels;
    for (int i = 0; i < width * height; ++i) {
      const int c = std::fgetc(file);
      pixels.push_back(static_cast<std::uint8_t>(c));
      // The first byte is already stored. For gray it is repeated twice, for RGB the other two
      // channels are read from the file.
      for (int k = 1; k < 3; ++k)
        pixels.push_back(gray ? static_cast<std::uint8_t>(c) : static_cast<std::uint8_t>(std::fgetc(file)));
    }
    std::fclose(file);
    return pixels;
  }
  return {};
}

TEST(ImageConversion, AgreesWithPdfimages) {
  // The comparison needs the external tool, so a machine without it skips the test and does not
  // fail.
  if (std::system("pdfimages -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdfimages";
  // The rows of these images all end on a byte boundary. A one-bit or odd width could leave
  // padding bits, which the conversion may turn into extra pixels, and the comparison would fail
  // on size alone.
  const char* dicts[] = {
      "/Width 4 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8",
      "/Width 8 /Height 3 /ColorSpace /DeviceGray /BitsPerComponent 8",
      "/Width 4 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 4",
      "/Width 8 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 2",
      "/Width 4 /Height 2 /ColorSpace [/Indexed /DeviceRGB 3 <FF0000 00FF00 0000FF 808080>] /BitsPerComponent 2",
  };
  std::string samples;
  // 24 bytes fill the two largest images, 4 * 2 * 3 and 8 * 3. The smaller ones use only the start
  // of the data.
  for (int i = 0; i < 24; ++i) samples.push_back(static_cast<char>((i * 53 + 17) & 0xFF));
  for (const char* dict : dicts) {
    // A new folder for each case: TheirPixels looks for the PPM first, so one left by an earlier
    // RGB case would be taken for the output of a gray one.
    ScratchFolder folder;
    const std::string path =
        WriteLayoutDocument(folder, "q 100 0 0 100 100 100 cm /Im0 Do Q", "/XObject << /Im0 5 0 R >>",
                            {Stream(samples, std::string("/Type /XObject /Subtype /Image ") + dict)});
    const Pixels theirs = TheirPixels(folder, path);
    // Empty means the tool failed or wrote nothing readable, which must not pass for a difference
    // in pixels.
    ASSERT_FALSE(theirs.empty()) << dict;
    const ConvertedPage ours = ConvertFile(path, kImages, -1);
    ASSERT_EQ(ours.page.images.size(), 1u) << dict;
    // Compared byte for byte with no tolerance, so the scaling of 2-bit and 4-bit samples has to
    // match exactly: a 4-bit value of 1 must be 17 and a 2-bit value of 1 must be 85.
    EXPECT_EQ(ours.page.images[0].data, theirs) << dict;
  }
}

}  // namespace
}  // namespace zel::pivra::testing
