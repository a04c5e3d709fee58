#include <gtest/gtest.h>

#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include <cstdlib>

#include "objects/filters/FilterTestUtil.h"
#include "objects/filters/Filters.h"

namespace zel::pivra::objects::filters {
namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 32;

// The test image: flat blocks of colour as large as the encoder's units, which survive JPEG at full
// quality nearly unchanged.
unsigned char Sample(int x, int y, int component) {
  const int block = (x / 16 + y / 16) % 3;
  return static_cast<unsigned char>(component == block ? 220 : 30);
}

std::string Encode(int components, bool progressive) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = kWidth;
  info.image_height = kHeight;
  info.input_components = components;
  info.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  info.comp_info[0].h_samp_factor = 1;  // no chroma subsampling, which would blur the colour edges
  info.comp_info[0].v_samp_factor = 1;
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::string row(kWidth * components, '\0');
  while (info.next_scanline < info.image_height) {
    for (int x = 0; x < kWidth; ++x) {
      for (int c = 0; c < components; ++c) {
        row[x * components + c] =
            static_cast<char>(Sample(x, static_cast<int>(info.next_scanline), components == 3 ? c : 0));
      }
    }
    JSAMPROW pointer = reinterpret_cast<JSAMPROW>(row.data());
    jpeg_write_scanlines(&info, &pointer, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string jpeg(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return jpeg;
}

TEST(DCTDecode, DecodesSamplesTopRowFirst) {
  for (const int components : {1, 3}) {
    for (const bool progressive : {false, true}) {
      const std::string samples = DCTDecode(Encode(components, progressive), kNoLimit);
      ASSERT_EQ(samples.size(), static_cast<std::size_t>(kWidth * kHeight * components));
      int worst = 0;
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          for (int c = 0; c < components; ++c) {
            const int got = static_cast<unsigned char>(samples[(y * kWidth + x) * components + c]);
            worst = std::max(worst, std::abs(got - Sample(x, y, components == 3 ? c : 0)));
          }
        }
      }
      EXPECT_LT(worst, 12) << components << " components, progressive " << progressive;
    }
  }
}

// Data libjpeg cannot decode fails as an exception, with nothing printed and the process left running.
TEST(DCTDecode, RefusesBrokenDataQuietly) {
  const std::string jpeg = Encode(3, false);
  testing::internal::CaptureStderr();
  EXPECT_THROW(DCTDecode("", kNoLimit), BadStream);
  EXPECT_THROW(DCTDecode("not a JPEG at all", kNoLimit), BadStream);
  EXPECT_THROW(DCTDecode(jpeg.substr(0, 20), kNoLimit), BadStream);  // the header is cut off
  // Cut inside the image data: libjpeg warns and fills in the rest; the size stays that of the image.
  const std::size_t scan = jpeg.find("\xFF\xDA");
  ASSERT_NE(scan, std::string::npos);
  const std::string cut = jpeg.substr(0, (scan + jpeg.size()) / 2);
  EXPECT_EQ(DCTDecode(cut, kNoLimit).size(), std::size_t{kWidth * kHeight * 3});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(DCTDecode, RefusesImagesLargerThanTheLimit) {
  const std::string jpeg = Encode(3, false);
  EXPECT_EQ(DCTDecode(jpeg, kWidth * kHeight * 3).size(), std::size_t{kWidth * kHeight * 3});
  EXPECT_THROW(DCTDecode(jpeg, kWidth * kHeight * 3 - 1), ZosLimitExceeded);

  // A header that claims 65500 x 65500 pixels is refused before anything that size is allocated.
  std::string huge = jpeg;
  const std::size_t frame = huge.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  huge.replace(frame + 5, 4, "\xFF\xDC\xFF\xDC");
  EXPECT_THROW(DCTDecode(huge, kNoLimit), ZosLimitExceeded);
}

}  // namespace
}  // namespace zel::pivra::objects::filters
