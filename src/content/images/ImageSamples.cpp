/*
 * Unpacks image samples of 1, 2, 4 or 8 bits and converts them to rows of 8-bit RGB pixels.
 * ConvertImageSamples first checks depth, size and component count, then reads samples through a
 * SampleReader, maps them by the Decode pairs and hands them to the colour space; a mask chooses
 * between the fill colour and white instead. Images of one component go through a table of
 * converted values, others through one conversion per pixel. The element is written only at the
 * end.
 */
#include "content/images/ImageSamples.h"

#include <algorithm>
#include <cmath>

#include "content/images/InlineImage.h"
#include "content/interpreter/ContentErrors.h"

namespace zel::pivra::content {

namespace {

// Maps 0 to 1 onto dmin to dmax. A pair of 1 and 0 inverts: 0.25 becomes 0.75.
float MapDecodeValue(float dmin, float dmax, float v) { return dmin + v * (dmax - dmin); }

// Reads samples from rows of packed bits, in order: component after component, pixel after pixel.
class SampleReader {
 public:
  SampleReader(std::string_view raw, std::size_t rowBytes, int bits) : raw_(raw), rowBytes_(rowBytes), bits_(bits) {}

  std::uint32_t Byte(std::size_t index) const {
    return index < raw_.size() ? static_cast<unsigned char>(raw_[index]) : 0xFFu;
  }
  // The sample'th sample of a row; one past the row's bits reads as all ones.
  std::uint32_t Sample(std::size_t row, std::size_t sample, std::uint8_t lastByteFix) const {
    const std::uint32_t max = (1u << bits_) - 1;
    const std::size_t bit = sample * static_cast<std::size_t>(bits_);
    const std::size_t byteInRow = bit / 8;
    // Padding pixels of an image with several components can lie past the row; without this test
    // they would read the start of the next row.
    if (byteInRow >= rowBytes_) return max;
    std::uint32_t byte = Byte(row * rowBytes_ + byteInRow);
    if (byteInRow + 1 == rowBytes_) byte = Fix(byte, lastByteFix);
    if (bits_ == 8) return byte;
    // The first sample sits in the high bits. With 2 bits, sample 5 starts at bit 10, which is
    // byte 1 and a shift of 8 - 2 - 2 = 4.
    const int shift = 8 - bits_ - static_cast<int>(bit % 8);
    return (byte >> shift) & max;
  }

  // The padding of a row's last byte: 1 smears its highest set bit down, 4 copies the high half down.
  static std::uint32_t Fix(std::uint32_t b, std::uint8_t mode) {
    if (mode == 1) {
      for (int s = 1; s < 8; ++s) b |= b >> s;
    } else if (mode == 4) {
      b |= b >> 4;
    }
    return b & 0xFF;
  }

 private:
  std::string_view raw_;
  std::size_t rowBytes_;
  int bits_;
};

}  // namespace

bool ConvertImageSamples(ImageVariant variant, CZDOCImage& element, std::string_view raw, const ImageAttributes& a,
                         const double* fillRGB) {
  const std::int64_t bpc = a.bitsPerComponent;
  if (bpc != 1 && bpc != 2 && bpc != 4 && bpc != 8) return false;
  if (a.width <= 0 || a.height <= 0) return false;
  const int n = a.imageMask ? 1 : (a.colorSpace ? a.colorSpace->GetNComps() : 0);
  // The arrays for c, low and range below hold kMaxColorComponents values, so a larger count must
  // not get past here.
  if (n <= 0 || n > kMaxColorComponents) return false;
  const std::int64_t perByte = 8 / bpc;
  // Pixel rows hold the padding samples of the last byte of each row of one component.
  const std::int64_t pixelWidth = ((a.width - 1) / perByte + 1) * perByte;
  // Dividing the limit instead of multiplying the sides keeps the test itself from overflowing.
  if (pixelWidth > kMaxImagePixels || a.height > kMaxImagePixels / pixelWidth) return false;
  // Rows start on a byte boundary: 10 pixels of 3 components at 1 bit are 30 bits, so 4 bytes.
  const auto rowBytes = static_cast<std::size_t>((a.width * n * bpc + 7) / 8);
  const int bits = static_cast<int>(bpc);
  std::uint8_t fix = 0;
  if (variant == ImageVariant::kXObject && bpc == 1 && a.width % 8 != 0) fix = 1;
  if (variant == ImageVariant::kInline && bpc == 4 && a.width % 2 != 0) fix = 4;
  const SampleReader reader(raw, rowBytes, bits);
  const auto max = static_cast<double>((1u << bits) - 1);
  double low[kMaxColorComponents] = {}, range[kMaxColorComponents] = {};
  const bool lab = !a.imageMask && a.colorSpace->GetMode() == ColorSpaceMode::kLab;
  if (lab && variant == ImageVariant::kXObject) a.colorSpace->GetDefaultRanges(low, range);
  // decode holds eight numbers, and convert reads entry 2k + 1 for the last component, so more
  // than four components must stop here.
  if (a.hasDecode && 2 * n > 8) {
    if (variant == ImageVariant::kXObject) throw ZELImageAttributes::InvalidParameterToDecode(8);
    throw ZELInlineImage::InvalidParameterToDecode(8);
  }

  // A pixel's colour depends on its samples alone. With one component there are at most 256 of them, so each
  // is converted once: an Indexed or Separation space may run a function for every conversion.
  double c[kMaxColorComponents] = {}, rgb[3] = {};
  const auto convert = [&](const auto& sampleOf, std::uint8_t* to) {
    for (int k = 0; k < n; ++k) {
      // Scaled to 0 to 1 whatever the depth: 5 in 4 bits is 5/15.
      c[k] = sampleOf(k) / max;
      if (a.hasDecode) {
        const auto pair = static_cast<std::size_t>(2 * k);
        c[k] = MapDecodeValue(static_cast<float>(a.decode[pair]), static_cast<float>(a.decode[pair + 1]),
                              static_cast<float>(c[k]));
      }
    }
    if (a.imageMask) {
      // Without a Decode array sample 0 paints; a Decode of 1 and 0 makes sample 1 paint instead.
      const bool paint = c[0] == 0.0;
      for (int i = 0; i < 3; ++i) rgb[i] = paint ? fillRGB[i] : 1.0;
    } else {
      // An Indexed space takes the index itself, so the scaling is undone: without a Decode array,
      // 5/15 times 15 is 5 again.
      if (a.isIndexed && (variant == ImageVariant::kInline || c[0] <= 1.0)) c[0] *= max;
      if (lab && variant == ImageVariant::kXObject) {
        for (int k = 0; k < n; ++k) c[k] = low[k] + range[k] * c[k];
      }
      a.colorSpace->GetRGB(c, rgb);
    }
    for (const double component : rgb) {
      const double scaled = component * 255.0 + 0.5;
      // A value that is not finite becomes 0, and the clamp keeps the cast to an integer defined.
      const double v = std::isfinite(scaled) ? std::clamp(scaled, -1e9, 1e9) : 0;
      *to++ = static_cast<std::uint8_t>(static_cast<std::int64_t>(v) & 0xFF);
    }
  };
  std::vector<std::uint8_t> single;
  if (n == 1) {
    // At 8 bits this is 256 entries of three bytes.
    single.resize((std::size_t{1} << bits) * 3);
    for (std::uint32_t value = 0; value < (1u << bits); ++value) {
      convert([&](int) { return static_cast<double>(value); }, &single[std::size_t{value} * 3]);
    }
  }

  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pixelWidth * a.height) * 3);
  std::uint8_t* out = pixels.data();
  for (std::int64_t r = 0; r < a.height; ++r) {
    const auto row = static_cast<std::size_t>(r);
    for (std::int64_t x = 0; x < pixelWidth; ++x, out += 3) {
      if (n == 1) {
        const std::uint32_t value = reader.Sample(row, static_cast<std::size_t>(x), fix);
        std::copy_n(&single[std::size_t{value} * 3], 3, out);
        continue;
      }
      // Components are interleaved: with three of them, component 1 of pixel 2 is sample 7.
      convert([&](int k) { return static_cast<double>(reader.Sample(row, static_cast<std::size_t>(x * n + k), fix)); },
              out);
    }
  }
  // Nothing is written to the element before this point, so an exception from a conversion leaves
  // it unchanged too. Its width is the padded one, and the pixel limit makes it fit 32 bits.
  element.width = static_cast<std::int32_t>(pixelWidth);
  element.height = static_cast<std::int32_t>(a.height);
  element.bitsPerComponent = 8;
  element.colorKind = kColorKindRGB;
  element.rowAlignBits = 8;
  element.isMask = a.imageMask ? 1 : 0;
  element.data = std::move(pixels);
  return true;
}

}  // namespace zel::pivra::content
