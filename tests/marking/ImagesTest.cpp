/*
 * Tests the image side of marking without a full document: reading BMP data, writing it as a PDF
 * image, finding the frame header of a JPEG and placing a stamp on a page. BMP files are built in
 * memory by BmpFile, passed through ReadBmp, and compared either as pixels or as the dictionary
 * text that Written returns. JPEG data is put together from Segment calls and needs no real
 * picture, since only headers are parsed. Placement is plain arithmetic on page and pixel sizes.
 */
#include <gtest/gtest.h>

#include "marking/BmpFile.h"
#include "marking/NumberText.h"
#include "marking/drawing/Drawing.h"
#include "marking/images/BitmapFileImage.h"
#include "marking/images/BmpReader.h"
#include "marking/images/ImageXObject.h"
#include "objects/ZosSink.h"
#include "processor/writing/CObjectsWriter.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::marking {
namespace {

using testing::BmpFile;
using testing::Row24;

// Only the dictionary entries before the length are kept, so the checks do not depend on how the
// data is compressed.
std::string Written(const Bitmap& bitmap) {
  objects::ZosStringSink sink;
  WriteBitmapImage(sink, 7, bitmap);
  return sink.text.substr(0, sink.text.find("/Length"));
}

TEST(Bmp, PalettesStayAndDeepBitmapsAreIndexedByTheirColours) {
  // Ten pixels at one bit need two bytes, which the file pads to four. The pixels read back hold
  // just the two used bytes per row, and the row stored last comes first.
  BmpFile oneBit{.width = 10,
                 .height = 2,
                 .bits = 1,
                 .palette = {{0, 0, 0}, {255, 255, 255}},
                 .rows = {std::string("\x80\x40", 2), std::string("\xFF\xC0", 2)}};
  auto bitmap = ReadBmp(oneBit.Bytes());
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->pixels, std::string("\xFF\xC0\x80\x40", 4)) << "rows from the top line down";
  EXPECT_NE(Written(*bitmap).find("/BitsPerComponent 1\n/ColorSpace [/Indexed /DeviceRGB 1 <000000ffffff>]"),
            std::string::npos);

  struct Case {
    std::vector<std::array<std::uint8_t, 3>> colours;
    std::string expected;
  };
  // Makes n different colours: red counts from 0 to 255 and green steps up after that, so colour
  // 256 is (0, 1, 9) and does not repeat colour 0.
  const auto many = [](int n) {
    std::vector<std::array<std::uint8_t, 3>> colours;
    for (int i = 0; i < n; ++i)
      colours.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i / 256), 9});
    return colours;
  };
  // The depth is the smallest of 2, 4 or 8 bits that can index the colours: 3 fit in 2 bits, 5
  // need 4, 17 need 8. Two colours may take 1 bit, yet black with mid grey takes 2. At 256 colours
  // the highest index is 255; one more and the palette is dropped for direct RGB.
  const Case cases[] = {
      {{{0, 0, 0}, {255, 0, 0}}, "/BitsPerComponent 1\n"},
      {{{0, 0, 0}, {128, 128, 128}}, "/BitsPerComponent 2\n/ColorSpace [/Indexed /DeviceRGB 1 "},
      {many(3), "/BitsPerComponent 2\n"},
      {many(5), "/BitsPerComponent 4\n"},
      {many(17), "/BitsPerComponent 8\n"},
      {many(256), "/BitsPerComponent 8\n/ColorSpace [/Indexed /DeviceRGB 255 "},
      {many(257), "/BitsPerComponent 8\n/ColorSpace /DeviceRGB\n"},
  };
  for (const Case& c : cases) {
    // One row with one pixel per colour, so the width equals the number of colours the reader has
    // to find.
    BmpFile deep{.width = static_cast<std::int32_t>(c.colours.size()), .height = 1, .rows = {Row24(c.colours)}};
    bitmap = ReadBmp(deep.Bytes());
    ASSERT_TRUE(bitmap);
    EXPECT_NE(Written(*bitmap).find(c.expected), std::string::npos) << c.colours.size() << Written(*bitmap);
  }
}

TEST(Bmp, TopDownLaterHeadersAndBitFieldsGiveTheSamePicture) {
  const std::string top = Row24({{255, 0, 0}, {0, 255, 0}});
  const std::string bottom = Row24({{0, 0, 255}, {255, 255, 255}});
  // A positive height means that the bottom row is stored first, hence the order of the rows here.
  const auto upward = ReadBmp(BmpFile{.width = 2, .height = 2, .rows = {bottom, top}}.Bytes());
  ASSERT_TRUE(upward);
  EXPECT_EQ(upward->height, 2u);
  // The length is given explicitly because the text holds zero bytes. It reads red, green, blue,
  // white, three bytes each from the top left.
  EXPECT_EQ(upward->pixels, std::string("\xFF\0\0\0\xFF\0\0\0\xFF\xFF\xFF\xFF", 12));
  // A negative height marks rows stored from the top down. It must come out as a positive 2, with
  // the rows not flipped.
  const auto downward = ReadBmp(BmpFile{.width = 2, .height = -2, .headerSize = 124, .rows = {top, bottom}}.Bytes());
  ASSERT_TRUE(downward);
  EXPECT_EQ(downward->height, 2u);
  EXPECT_EQ(downward->pixels, upward->pixels);
  // 32 bits with the alpha in the low byte (masks of a version-5 header), and 16 bits as 5-6-5.
  const auto bgra = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    // Red gives 0xFF0000FF, stored low byte first as FF 00 00 FF. A reader that assumed the usual
    // blue, green, red order instead of using the masks would get other colours.
    const std::uint32_t v = (r << 24) | (g << 16) | (b << 8) | 0xFF;
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  const auto fields =
      ReadBmp(BmpFile{.width = 2,
                      .height = -2,
                      .bits = 32,
                      .compression = 3,
                      .headerSize = 124,
                      .masks = {0xFF000000u, 0x00FF0000u, 0x0000FF00u},
                      .rows = {bgra(255, 0, 0) + bgra(0, 255, 0), bgra(0, 0, 255) + bgra(255, 255, 255)}}
                  .Bytes());
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->pixels, upward->pixels);
  // The fields are 5, 6 and 5 bits wide. Full red is 0xF800, whose 5-bit value 31 has to be
  // stretched to 255 to match the 24-bit picture.
  const auto rgb565 = [](std::uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
  const auto sixteen = ReadBmp(BmpFile{.width = 2,
                                       .height = -2,
                                       .bits = 16,
                                       .compression = 3,
                                       .masks = {0xF800, 0x07E0, 0x001F},
                                       .rows = {rgb565(0xF800) + rgb565(0x07E0), rgb565(0x001F) + rgb565(0xFFFF)}}
                                   .Bytes());
  ASSERT_TRUE(sixteen);
  EXPECT_EQ(sixteen->pixels, upward->pixels);
}

TEST(Bmp, RefusesWhatItCannotReadWhole) {
  // A file that is accepted comes first, so that each refusal below is due to the one thing
  // changed.
  const std::string good = BmpFile{.width = 4, .height = 4, .rows = {"", "", "", ""}}.Bytes();
  EXPECT_TRUE(ReadBmp(good));
  EXPECT_FALSE(ReadBmp(good.substr(0, good.size() - 1))) << "shorter than the header says";
  std::string huge = good;
  // Offset 22 is the low byte of the height, so 4 becomes 127. At 12 bytes a row that asks for
  // 1524 bytes where the file holds 48.
  huge[22] = '\x7F';  // a height that the file cannot hold
  EXPECT_FALSE(ReadBmp(huge));
  // Compression 1 is run-length coding, which the reader does not take.
  EXPECT_FALSE(
      ReadBmp(BmpFile{.width = 4, .height = 4, .bits = 8, .compression = 1, .rows = {"", "", "", ""}}.Bytes()));
  // A 12-byte header is the old OS/2 form, with 16-bit sizes and no compression field.
  EXPECT_FALSE(ReadBmp(BmpFile{.width = 4, .height = 4, .headerSize = 12, .rows = {"", "", "", ""}}.Bytes()));
  EXPECT_FALSE(ReadBmp(BmpFile{.width = 0, .height = 4, .rows = {}}.Bytes()));
  EXPECT_FALSE(ReadBmp("BM"));
}

TEST(Bmp, AFileBecomesAnImageSizedInPoints) {
  const testing::ScratchFolder folder;
  const std::string path =
      folder.Write("picture.bmp", BmpFile{.width = 96, .height = -48, .rows = std::vector<std::string>(48)}.Bytes());
  processor::StringOutput output;
  processor::CObjectsWriter writer(output, "x.pdf");
  // The picture starts at (100, 700) and grows right and down: 96 x 48 pixels are 72 x 36 points,
  // so it ends at 172 and 664. At 50 percent it measures 36 x 18 and ends at 136 and 682.
  const ImageExtent natural = WriteBitmapFileAsImage(writer, path, 100, 100, 700);
  EXPECT_EQ(natural.number, 1u);
  EXPECT_DOUBLE_EQ(natural.right, 172);
  EXPECT_DOUBLE_EQ(natural.bottom, 664);
  const ImageExtent half = WriteBitmapFileAsImage(writer, path, 50, 100, 700);
  EXPECT_DOUBLE_EQ(half.right, 136);
  EXPECT_DOUBLE_EQ(half.bottom, 682);
  // The name follows the object number, so Im2 is the second image. Its height is positive
  // although the file stores -48, and a picture of a single colour needs just 1 bit.
  EXPECT_NE(output.text.find("/Name /Im2\n/Width 96\n/Height 48\n/BitsPerComponent 1\n"), std::string::npos);
  // Number 0 means that no image was written. PDF reserves object 0, so it cannot be mistaken for
  // a real one.
  EXPECT_EQ(WriteBitmapFileAsImage(writer, folder.Write("no.bmp", "BMx"), 100, 0, 0).number, 0u);
  EXPECT_EQ(WriteBitmapFileAsImage(writer, "", 100, 0, 0).number, 0u);
}

// Builds a JPEG segment. The two-byte length, high byte first, counts itself but not the marker,
// hence the added 2: "JFIF" gives 00 06.
std::string Segment(std::uint8_t marker, std::string_view body) {
  const std::size_t length = body.size() + 2;
  return std::string{'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8), static_cast<char>(length)} +
         std::string(body);
}

TEST(Jpeg, TheFrameHeaderIsFoundByWalkingTheMarkers) {
  const std::string start = "\xFF\xD8";
  // A progressive frame header: 8 bits per component, height 01 00 = 256, width 02 00 = 512, then
  // 3 components. Height comes before width, and the two differ so that a swap would show.
  const std::string frame = Segment(0xC2, std::string("\x08\x01\x00\x02\x00\x03\x00\x00\x00", 9));
  const std::string adobe = Segment(0xEE, std::string("Adobe\0\x64\0\0\0\0\x02", 12));
  struct Case {
    std::string data;
    bool found;
  };
  // The walk steps over other segments to the frame. It finds nothing when the frame type is 0xCA,
  // when scan data begins first, when the start marker is missing, or when a segment claims 6
  // bytes and only 3 are there.
  const Case cases[] = {
      {start + Segment(0xE0, "JFIF") + frame, true},       {start + Segment(0xCA, "xxxxxxxx"), false},
      {start + std::string("\xFF\xDA", 2) + frame, false}, {std::string("\xFF\xD9", 2) + frame, false},
      {start + Segment(0xE0, "JFIF").substr(0, 5), false},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseJpegHeader(c.data).has_value(), c.found);
  const auto info = ParseJpegHeader(start + Segment(0xE0, "JFIF") + frame);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->bitsPerComponent, 8u);
  EXPECT_EQ(info->height, 256u);
  EXPECT_EQ(info->width, 512u);
  EXPECT_EQ(info->components, 3u);

  std::string cmyk = start + adobe + frame;
  // The component count is the sixth of the nine body bytes, so it lies four from the end.
  cmyk[cmyk.size() - 4] = 4;  // four components
  const auto inverted = ParseJpegHeader(cmyk);
  ASSERT_TRUE(inverted && inverted->adobeInverted);
  objects::ZosStringSink sink;
  WriteJpegImage(sink, 3, *inverted, cmyk);
  // With Adobe's marker, four-component data counts as inverted, so the Decode array turns each
  // range around; without it the colours would show as a negative.
  EXPECT_NE(sink.text.find("/ColorSpace /DeviceCMYK\n/Decode [1 0 1 0 1 0 1 0]\n/Filter /DCTDecode\n"),
            std::string::npos);
}

TEST(StampPlacement, FitsThePageAndHonoursPositionAndOffsets) {
  using processor::prnStampHPosition;
  using processor::prnStampVPosition;
  struct Case {
    StampPlacement placement;
    int pixelsWide, pixelsHigh;
    PlacedRect expected;
  };
  // 200 x 100 pixels are 150 x 75 points; at the right with an offset of 1 inch, left is 612 - 72
  // - 150 = 390. 1600 x 1200 pixels would be 1200 points wide, so they shrink to 612 x 459 to fit.
  // The 200 percent applies after that, giving 1224 x 918, and a centred left or bottom that would
  // fall below zero is held at 0.
  const Case cases[] = {
      {{prnStampHPosition::kLeft, prnStampVPosition::kTop, 0, 0, 100}, 200, 100, {0, 792, 150, 717}},
      {{prnStampHPosition::kCenter, prnStampVPosition::kMiddle, 0, 0, 100}, 200, 100, {231, 433.5, 381, 358.5}},
      {{prnStampHPosition::kRight, prnStampVPosition::kBottom, 1, 1, 100}, 200, 100, {390, 147, 540, 72}},
      {{prnStampHPosition::kLeft, prnStampVPosition::kTop, 0, 0, 100}, 1600, 1200, {0, 792, 612, 333}},
      {{prnStampHPosition::kCenter, prnStampVPosition::kMiddle, 0, 0, 200}, 1600, 1200, {0, 918, 1224, 0}},
  };
  for (const Case& c : cases) {
    const PlacedRect rect = ComputeScaledRect(c.placement, 612, 792, c.pixelsWide, c.pixelsHigh);
    // Comparing the numbers as formatted text ignores differences too small to show in the written
    // file.
    EXPECT_EQ(FormatReal2(rect.left) + " " + FormatReal2(rect.top) + " " + FormatReal2(rect.right) + " " +
                  FormatReal2(rect.bottom),
              FormatReal2(c.expected.left) + " " + FormatReal2(c.expected.top) + " " + FormatReal2(c.expected.right) +
                  " " + FormatReal2(c.expected.bottom));
  }
}

}  // namespace
}  // namespace zel::pivra::marking
