// The orientation of converted pixels: a mirrored image gets its rows reversed, and a quarter turn of its
// matrix turns the pixels, so that they show as the page shows them.
#include <cmath>

#include "content/images/ImageSamples.h"

namespace zel::pivra::content {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519444445;  // pi as 3.1415926535, over 180

std::size_t BytesPerPixel(const CZDOCImage& element) { return element.colorKind == 0 ? 1 : 3; }

struct TransMatrix {
  double a, b, c, d;
  TransMatrix Multiply(const TransMatrix& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d};
  }
};

}  // namespace

// Takes the angle from b and d and lifts negative ones by 360. With b = -1 and d = 0 the result is
// 90; with b = 1 and d = 0 atan2 gives -90, which becomes 270.
double AngleFromMatrixDegrees(const ZELMatrix& m) {
  double t = std::atan2(-m.b, m.d) / kRadiansPerDegree;
  if (std::trunc(t) < 0) t += 360.0;
  return std::trunc((t + 0.05) * 10) / 10;
}

// Turns the matrix back by its own angle and looks at what is left. {-1, 0, 0, 1} has angle 0 and
// keeps its negative a, so it is flipped; {-1, 0, 0, -1} has angle 180, turns back to the identity
// and is not.
bool IsImageFlipped(const ZELMatrix& m) {
  const double phi = (360 - AngleFromMatrixDegrees(m)) * kRadiansPerDegree;
  // Cutting to thousandths makes an exact 0 of the tiny residue that floating point leaves, for
  // instance, in the sine of 180 degrees.
  const double c = std::trunc(std::cos(phi) * 1000) / 1000, s = std::trunc(std::sin(phi) * 1000) / 1000;
  const TransMatrix p = TransMatrix{m.a, m.b, m.c, m.d}.Multiply({c, s, -s, c});
  return p.a < 0 && p.d > 0;
}

bool MirrorImageRows(CZDOCImage& element, const ZELMatrix& m) {
  // The height test also guards the division by the height below.
  if (!IsImageFlipped(m) || element.height <= 0 || element.data.empty()) return false;
  const std::size_t bpp = BytesPerPixel(element);
  const std::size_t rowLength = element.data.size() / static_cast<std::size_t>(element.height);
  const auto width = std::min<std::size_t>(static_cast<std::size_t>(element.width), rowLength / bpp);
  // Starts as a copy, so bytes after the last whole pixel of a row keep their values.
  std::vector<std::uint8_t> out(element.data);
  for (std::size_t r = 0; r < static_cast<std::size_t>(element.height); ++r) {
    const std::uint8_t* in = element.data.data() + r * rowLength;
    std::uint8_t* row = out.data() + r * rowLength;
    for (std::size_t x = 0; x < width; ++x) {
      for (std::size_t i = 0; i < bpp; ++i) row[x * bpp + i] = in[(width - 1 - x) * bpp + i];
    }
  }
  element.data = std::move(out);
  return true;
}

bool RotateImage(ImageVariant variant, CZDOCImage& element, const ZELMatrix& m) {
  const double degrees = AngleFromMatrixDegrees(m);
  if (!std::isfinite(degrees)) return false;
  // Cut to whole degrees: 90.4 still counts as a quarter turn, 89.9 does not.
  const int angle = static_cast<int>(degrees);
  if (angle != 90 && angle != 180 && angle != 270) return false;
  const std::size_t bpp = BytesPerPixel(element);
  const auto w = static_cast<std::size_t>(element.width), h = static_cast<std::size_t>(element.height);
  // The loops index both buffers by width and height alone, so the data must have exactly that
  // size.
  if (w * h * bpp != element.data.size() || w == 0 || h == 0) return false;
  std::vector<std::uint8_t> out(element.data.size());
  const auto copy = [&](std::size_t fromRow, std::size_t fromCol, std::size_t toRow, std::size_t toCol,
                        std::size_t toWidth) {
    for (std::size_t i = 0; i < bpp; ++i)
      out[(toRow * toWidth + toCol) * bpp + i] = element.data[(fromRow * w + fromCol) * bpp + i];
  };
  for (std::size_t r = 0; r < h; ++r) {
    for (std::size_t c = 0; c < w; ++c) {
      if (angle == 180) {
        // An XObject has rows and columns reversed, an inline image only the order of its rows.
        // For {1, 0, 0, -1} without a page matrix both show the same picture, as the XObject's
        // rows were mirrored before.
        copy(h - 1 - r, variant == ImageVariant::kXObject ? w - 1 - c : c, r, c, w);
      } else if (angle == 90) {
        // Clockwise: the top left pixel lands in the last column of row 0, in rows that are now h
        // wide.
        copy(r, c, c, h - 1 - r, h);
      } else {
        // Counterclockwise: the top left pixel lands in column 0 of the last row, w - 1.
        copy(r, c, w - 1 - c, r, h);
      }
    }
  }
  if (angle != 180) std::swap(element.width, element.height);
  element.data = std::move(out);
  return true;
}

}  // namespace zel::pivra::content
