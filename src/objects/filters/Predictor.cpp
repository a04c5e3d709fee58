// ISO 32000-1, 7.4.4.4: LZW and Flate predictors. PNG rows carry their own tag, so Predictor 10 to 15 only
// selects the PNG scheme; TIFF predictor 2 is supported for 8-bit components.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "objects/ZosObj.h"
#include "objects/filters/Filters.h"

namespace zel::pivra::objects::filters {

namespace {

constexpr long kTiffPredictor = 2;
constexpr long kFirstPngPredictor = 10;
constexpr long kLastPngPredictor = 15;

// Bytes per row and per pixel. Both are capped at `cap`, which changes no result: a row longer than the
// data is a partial row either way, and a left neighbour farther away than the row is always 0.
struct RowLayout {
  std::size_t rowBytes;
  std::size_t pixelBytes;
};

// ceil(a * b * c / 8), or `cap` if that is larger.
std::size_t BytesFor(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::size_t cap) {
  std::uint64_t bits = 0;
  if (__builtin_mul_overflow(a, b, &bits) || __builtin_mul_overflow(bits, c, &bits)) return cap;
  return static_cast<std::size_t>(std::min<std::uint64_t>(bits / 8 + (bits % 8 != 0), cap));
}

RowLayout LayoutOf(const FilterParams& params, std::size_t cap) {
  const long bits = params.bitsPerComponent;
  if (params.colors < 1 || params.columns < 1 || (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16)) {
    throw BadStream();
  }
  const auto colors = static_cast<std::uint64_t>(params.colors);
  const std::size_t rowBytes =
      BytesFor(static_cast<std::uint64_t>(bits), colors, static_cast<std::uint64_t>(params.columns), cap);
  const std::size_t pixelBytes = BytesFor(static_cast<std::uint64_t>(bits), colors, 1, rowBytes);
  return {rowBytes, std::max<std::size_t>(pixelBytes, 1)};
}

// Predictor 2: each byte after the first pixel holds its difference from the byte one pixel earlier.
std::string UndoTiff(std::string data, const FilterParams& params) {
  if (params.bitsPerComponent != 8) throw ZosStream::UnknownPredictor(kTiffPredictor);
  const RowLayout layout = LayoutOf(params, data.size());
  for (std::size_t start = 0; start < data.size(); start += layout.rowBytes) {
    const std::size_t end = std::min(data.size(), start + layout.rowBytes);
    for (std::size_t i = start + layout.pixelBytes; i < end; ++i) {
      data[i] = static_cast<char>(data[i] + data[i - layout.pixelBytes]);
    }
  }
  return data;
}

// RFC 2083, 6.6: the neighbour (left, above, upper left) nearest to left + above - upper left.
unsigned Paeth(unsigned left, unsigned above, unsigned upperLeft) {
  const int estimate = static_cast<int>(left + above) - static_cast<int>(upperLeft);
  const int toLeft = std::abs(estimate - static_cast<int>(left));
  const int toAbove = std::abs(estimate - static_cast<int>(above));
  const int toUpperLeft = std::abs(estimate - static_cast<int>(upperLeft));
  if (toLeft <= toAbove && toLeft <= toUpperLeft) return left;
  return toAbove <= toUpperLeft ? above : upperLeft;
}

// Reconstructs one PNG row in place in `row`; `prior` is the reconstructed row above, or null for the
// first row.
void UndoPngRow(int tag, unsigned char* row, const unsigned char* prior, std::size_t length, std::size_t bpp) {
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned left = i >= bpp ? row[i - bpp] : 0;
    const unsigned above = prior != nullptr ? prior[i] : 0;
    const unsigned upperLeft = prior != nullptr && i >= bpp ? prior[i - bpp] : 0;
    unsigned predicted = 0;
    switch (tag) {
      case 1:
        predicted = left;
        break;
      case 2:
        predicted = above;
        break;
      case 3:
        predicted = (left + above) / 2;
        break;
      case 4:
        predicted = Paeth(left, above, upperLeft);
        break;
      default:
        break;
    }
    row[i] = static_cast<unsigned char>(row[i] + predicted);
  }
}

std::string UndoPng(const std::string& data, const FilterParams& params) {
  const RowLayout layout = LayoutOf(params, data.size());
  const std::size_t stride = layout.rowBytes + 1;
  const std::size_t rows = data.size() / stride;
  const std::size_t tail = data.size() % stride;
  std::string output(rows * layout.rowBytes + (tail > 1 ? tail - 1 : 0), '\0');
  auto* out = reinterpret_cast<unsigned char*>(output.data());
  const unsigned char* prior = nullptr;
  for (std::size_t row = 0, in = 0; in + 1 < data.size(); ++row, in += stride) {
    // The message names the tag read as a signed byte.
    const int tag = static_cast<signed char>(data[in]);  // NOLINT(bugprone-signed-char-misuse)
    if (tag < 0 || tag > 4) throw ZosStream::UnknownPredictor(tag + kFirstPngPredictor);
    const std::size_t length = std::min(layout.rowBytes, data.size() - in - 1);
    unsigned char* current = out + row * layout.rowBytes;
    std::copy_n(data.data() + in + 1, length, reinterpret_cast<char*>(current));
    UndoPngRow(tag, current, prior, length, layout.pixelBytes);
    prior = current;
  }
  return output;
}

}  // namespace

std::string Unpredict(std::string data, const FilterParams& params) {
  if (params.predictor <= 1) return data;
  if (params.predictor == kTiffPredictor) return UndoTiff(std::move(data), params);
  if (params.predictor < kFirstPngPredictor || params.predictor > kLastPngPredictor) {
    throw ZosStream::UnknownPredictor(params.predictor);
  }
  return UndoPng(data, params);
}

}  // namespace zel::pivra::objects::filters
