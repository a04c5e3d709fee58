/*
 * BMP bytes are turned into a Bitmap in stages, each of which can refuse the file. The header is
 * checked first, then the palette is read, then the size of the pixel data is compared with the
 * file, and only after that are rows copied. Indexed rows keep their packed form without the
 * padding, while deeper pixels are rebuilt as red, green and blue bytes. Reads at fixed offsets
 * rely on the length checks made before them.
 */
#include "marking/images/BmpReader.h"

#include <bit>
#include <cstring>

#include "objects/Limits.h"

namespace zel::pivra::marking {

using objects::limits::kMaxBitmapPixels;

namespace {

enum Compression : std::uint32_t { kRgb = 0, kBitFields = 3, kAlphaBitFields = 6 };

// Assembled byte by byte in little-endian order, so neither alignment nor the host's byte order
// matters. The caller must have checked that four bytes are there.
std::uint32_t U32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t{static_cast<std::uint8_t>(bytes[at + i])} << (8 * i);
  return value;
}
std::uint16_t U16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                    (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

// A channel of a bit-field pixel, scaled to 8 bits.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t top = 0;
  // The mask is split into its lowest bit position and its largest value: 0x03E0 gives shift 5 and
  // top 31. A zero mask leaves top at 0.
  explicit Channel(std::uint32_t m) : mask(m) {
    if (mask == 0) return;
    shift = std::countr_zero(mask);
    top = mask >> shift;
  }
  std::uint8_t Of(std::uint32_t pixel) const {
    // A channel without a mask reads as 0, which also avoids dividing by zero.
    if (top == 0) return 0;
    // Half of top is added to round to nearest: 16 out of 31 becomes (4080 + 15) / 31 = 132, and
    // 31 becomes 255.
    return static_cast<std::uint8_t>((((pixel & mask) >> shift) * 255 + top / 2) / top);
  }
};

struct Header {
  std::uint32_t pixelOffset = 0;
  std::uint32_t headerSize = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t bits = 0;
  std::uint32_t compression = 0;
  std::uint32_t colours = 0;
  std::array<std::uint32_t, 3> masks{};
  std::size_t paletteOffset = 0;
};

std::optional<Header> ReadHeader(std::string_view file) {
  // These 54 bytes cover every fixed offset read below, the last being the colour count at 46 to
  // 49.
  if (file.size() < 14 + 40 || file.substr(0, 2) != "BM") return std::nullopt;
  Header header;
  header.pixelOffset = U32(file, 10);
  header.headerSize = U32(file, 14);
  // The later versions (52, 56, 108 and 124 bytes) begin with the fields of the 40-byte header.
  if (header.headerSize < 40 || header.headerSize > 124 || 14 + std::uint64_t{header.headerSize} > file.size()) {
    return std::nullopt;
  }
  header.width = static_cast<std::int32_t>(U32(file, 18));
  header.height = static_cast<std::int32_t>(U32(file, 22));
  header.bits = U16(file, 28);
  header.compression = U32(file, 30);
  header.colours = U32(file, 46);
  header.paletteOffset = 14 + header.headerSize;
  if (header.compression == kBitFields || header.compression == kAlphaBitFields) {
    // The masks stand in the later headers, or follow the 40-byte one.
    std::size_t at = 54;
    // Three or four masks of 4 bytes push the palette position back. The fourth mask is stepped
    // over but not read.
    if (header.headerSize == 40) header.paletteOffset += header.compression == kBitFields ? 12 : 16;
    if (header.paletteOffset > file.size() || at + 12 > file.size()) return std::nullopt;
    header.masks = {U32(file, at), U32(file, at + 4), U32(file, at + 8)};
  } else if (header.compression == kRgb) {
    // Uncompressed files carry no masks, so the standard layouts are filled in: 5 bits a channel
    // for 16-bit pixels, 8 for 32-bit ones.
    if (header.bits == 16) header.masks = {0x7C00, 0x03E0, 0x001F};
    if (header.bits == 32) header.masks = {0xFF0000, 0x00FF00, 0x0000FF};
  } else {
    return std::nullopt;  // run-length, JPEG and PNG data are not decoded here
  }
  const bool bitFields = header.compression != kRgb;
  // Bit fields make sense only for 16 and 32 bits; plain pixels may have any of the six depths.
  if (bitFields ? header.bits != 16 && header.bits != 32
                : header.bits != 1 && header.bits != 4 && header.bits != 8 && header.bits != 16 && header.bits != 24 &&
                      header.bits != 32) {
    return std::nullopt;
  }
  // Other negative heights pass, since they mark rows stored from the top down.
  if (header.width <= 0 || header.height == 0 || header.height == INT32_MIN) return std::nullopt;
  return header;
}

std::optional<std::vector<Rgb>> ReadPalette(std::string_view file, const Header& header) {
  // Deeper pixels have no palette to read; the empty result is a success, unlike nullopt.
  if (header.bits > 8) return std::vector<Rgb>{};
  const std::uint32_t full = 1u << header.bits;
  // A count of 0 means a full palette, and a larger count is cut to it: at 4 bits, 0 and 300 both
  // give 16, while 10 stays 10.
  const std::uint32_t count = header.colours == 0 || header.colours > full ? full : header.colours;
  if (header.paletteOffset + 4 * std::uint64_t{count} > file.size()) return std::nullopt;
  std::vector<Rgb> palette(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto* entry = file.data() + header.paletteOffset + std::size_t{4} * i;
    // Entries are four bytes, in the order blue, green, red and one unused.
    palette[i] = {static_cast<std::uint8_t>(entry[2]), static_cast<std::uint8_t>(entry[1]),
                  static_cast<std::uint8_t>(entry[0])};
  }
  return palette;
}

// A stored row in red, green and blue bytes.
void DirectRow(const char* row, const Header& header, std::uint32_t width, std::string& out) {
  const Channel red(header.masks[0]), green(header.masks[1]), blue(header.masks[2]);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(row);
  for (std::uint32_t x = 0; x < width; ++x) {
    if (header.bits == 24) {
      const std::uint8_t* pixel = bytes + 3 * std::size_t{x};
      out += static_cast<char>(pixel[2]);
      out += static_cast<char>(pixel[1]);
      out += static_cast<char>(pixel[0]);
      continue;
    }
    const std::size_t size = header.bits / 8;
    std::uint32_t pixel = 0;
    // Pixels of 2 or 4 bytes are little-endian; the masks apply to the assembled number.
    for (std::size_t i = 0; i < size; ++i) pixel |= std::uint32_t{bytes[size * x + i]} << (8 * i);
    out += static_cast<char>(red.Of(pixel));
    out += static_cast<char>(green.Of(pixel));
    out += static_cast<char>(blue.Of(pixel));
  }
}

}  // namespace

std::optional<Bitmap> ReadBmp(std::string_view file) {
  const auto header = ReadHeader(file);
  if (!header) return std::nullopt;
  const auto palette = ReadPalette(file, *header);
  if (!palette) return std::nullopt;
  const auto width = static_cast<std::uint32_t>(header->width);
  const bool topDown = header->height < 0;
  // Widened before negating, so the sign change cannot overflow 32 bits.
  const auto height = static_cast<std::uint32_t>(topDown ? -std::int64_t{header->height} : header->height);
  // Checked before any pixel memory is reserved, so a header alone cannot demand a huge buffer.
  if (std::uint64_t{width} * height > kMaxBitmapPixels) return std::nullopt;
  // Stored rows are padded to 4 bytes: 3 pixels of 24 bits are 9 bytes, and (72 + 31) / 32 * 4
  // gives 12.
  const std::uint64_t stride = (std::uint64_t{header->bits} * width + 31) / 32 * 4;
  // An offset of 0 means that the pixels follow the palette directly. The test below compares
  // start with the file size first, so that its subtraction cannot wrap.
  const std::uint64_t start =
      header->pixelOffset != 0 ? header->pixelOffset : header->paletteOffset + 4 * palette->size();
  // The rows must all be there: a file shorter than its header says is refused, not read past.
  if (start > file.size() || stride * height > file.size() - start) return std::nullopt;

  Bitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.bitsPerIndex = header->bits <= 8 ? header->bits : 0;
  bitmap.palette = *palette;
  const std::size_t rowBytes = bitmap.RowBytes();
  bitmap.pixels.reserve(rowBytes * height);
  for (std::uint32_t line = 0; line < height; ++line) {
    const std::uint32_t stored = topDown ? line : height - 1 - line;
    const char* row = file.data() + start + stride * stored;
    if (bitmap.bitsPerIndex != 0) {
      // Only the used bytes are taken: 10 pixels of 4 bits give 5 bytes out of a stride of 8.
      bitmap.pixels.append(row, rowBytes);
    } else {
      DirectRow(row, *header, width, bitmap.pixels);
    }
  }
  return bitmap;
}

}  // namespace zel::pivra::marking
