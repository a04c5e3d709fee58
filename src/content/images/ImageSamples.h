// Image samples into 8-bit RGB pixels (ISO 32000-1, 8.9.5), and the turns that bring the pixels into the
// orientation the page shows. Image XObjects and inline images share this; where they differ, the
// difference is a parameter.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "content/graphics/ColorSpace.h"
#include "content/interpreter/Matrix.h"
#include "content/layout/LayoutModel.h"

namespace zel::pivra::content {

// The image dictionary as conversion reads it.
struct ImageAttributes {
  std::shared_ptr<const ZELColorSpace> colorSpace;
  bool isIndexed = false;
  bool imageMask = false;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::int64_t bitsPerComponent = 1;
  double decode[8] = {};
  int decodeCount = 0;
  bool hasDecode = false;
};

// What the two kinds of image do differently.
enum class ImageVariant { kXObject, kInline };

// The most pixels an image element holds; a larger image is not converted.
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 26;

// Fills the element's geometry and RGB pixels from the raw samples; bytes past the end of raw read as
// 0xFF. False, with the element untouched, when the image cannot be converted: a size or depth that no
// data can have, or no colour space for an image that is not a mask. Throws the variant's
// InvalidParameterToDecode for a Decode array too short for the components.
bool ConvertImageSamples(ImageVariant variant, CZDOCImage& element, std::string_view raw,
                         const ImageAttributes& attributes, const double* fillRGB);

// The angle of a matrix in degrees, rounded to tenths.
double AngleFromMatrixDegrees(const ZELMatrix& m);
bool IsImageFlipped(const ZELMatrix& m);
// Each row with its pixels in reverse order, when the matrix flips the image; false when it does not.
bool MirrorImageRows(CZDOCImage& element, const ZELMatrix& m);
// The pixels turned by the quarter turn of the matrix's angle; false when the angle is no quarter turn.
bool RotateImage(ImageVariant variant, CZDOCImage& element, const ZELMatrix& m);

}  // namespace zel::pivra::content
