/*
 * A bitmap becomes the dictionary entries and samples of an image object that the caller has
 * already begun. Pixels that are palette indices go out as they are; direct colour is first
 * counted, then packed into the smallest index size chosen for it, or left as RGB when there are
 * too many colours. The colour table and its index list are built in one pass and must stay in
 * step, since the packed samples point into the palette text.
 */
#include <unordered_map>

#include "marking/ObjectText.h"
#include "marking/images/ImageXObject.h"
#include "objects/ZosSink.h"

namespace zel::pivra::marking {

namespace {

std::string PaletteText(const std::vector<Rgb>& palette) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (const Rgb& colour : palette) {
    for (const std::uint8_t component : colour) {
      text += kHex[component >> 4];
      text += kHex[component & 0xF];
    }
  }
  return text;
}

std::string IndexedLines(int bits, const std::vector<Rgb>& palette) {
  // Indexed takes the highest index, not the count, so 16 colours give 15. An empty palette gives
  // 0 rather than wrapping around.
  return "/BitsPerComponent " + std::to_string(bits) + "\n/ColorSpace [/Indexed /DeviceRGB " +
         std::to_string(palette.empty() ? 0 : palette.size() - 1) + " <" + PaletteText(palette) + ">]\n";
}

// The distinct colours of a direct-colour bitmap in the order met, from the top-left pixel; none past 256.
struct ColourTable {
  std::vector<Rgb> colours;
  std::vector<std::uint8_t> indices;  // one a pixel
};

std::optional<ColourTable> CollectColours(const Bitmap& bitmap) {
  ColourTable table;
  std::unordered_map<std::uint32_t, std::uint8_t> seen;
  const std::size_t pixels = bitmap.pixels.size() / 3;
  table.indices.reserve(pixels);
  // Pixel values use 24 bits, so this start value matches none and the first pixel always goes
  // through the map.
  std::uint32_t last = 0xFFFFFFFFu;
  std::uint8_t lastIndex = 0;
  for (std::size_t i = 0; i < pixels; ++i) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(bitmap.pixels.data() + 3 * i);
    const std::uint32_t value = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    // Runs of one colour skip the map lookup and reuse the index of the pixel before.
    if (value != last) {
      // The index offered is the next free one. For a 257th colour it would wrap to 0, but the
      // function returns before that entry is used.
      auto [found, added] = seen.try_emplace(value, static_cast<std::uint8_t>(table.colours.size()));
      if (added) {
        if (table.colours.size() == 256) return std::nullopt;
        table.colours.push_back({p[0], p[1], p[2]});
      }
      last = value;
      lastIndex = found->second;
    }
    table.indices.push_back(lastIndex);
  }
  return table;
}

// Two colours near black and white need one bit; others two.
int BitsForColours(const std::vector<Rgb>& colours) {
  const std::size_t n = colours.size();
  if (n <= 2) {
    for (const Rgb& colour : colours) {
      for (const std::uint8_t c : colour) {
        // Components are tested one by one, so pure red with white also gets one bit, while a
        // single mid-grey gets two.
        if (c > 5 && c < 250) return 2;
      }
    }
    return 1;
  }
  return n <= 4 ? 2 : n <= 16 ? 4 : 8;
}

// Indices are packed from the high bit down, and each row starts on a new byte with its spare bits
// left zero. The table must hold width x height indices, each small enough for the given bits.
std::string PackIndices(const ColourTable& table, int bits, std::uint32_t width, std::uint32_t height) {
  const std::size_t rowBytes = (std::size_t{width} * bits + 7) / 8;
  std::string packed(rowBytes * height, '\0');
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::size_t bit = std::size_t{x} * bits;
      const std::uint8_t index = table.indices[std::size_t{y} * width + x];
      // With 2 bits an index, x = 5 starts at bit 10: byte 1, shifted left by 8 - 2 - 2 = 4.
      packed[y * rowBytes + bit / 8] |= static_cast<char>(index << (8 - bits - static_cast<int>(bit % 8)));
    }
  }
  return packed;
}

}  // namespace

void WriteBitmapImage(objects::ZosSink& sink, std::uint32_t number, const Bitmap& bitmap) {
  sink.Append("<<\n/Type /XObject\n/Subtype /Image\n/Name /Im" + std::to_string(number) + "\n/Width " +
              std::to_string(bitmap.width) + "\n/Height " + std::to_string(bitmap.height) + "\n");
  if (bitmap.bitsPerIndex != 0) {
    sink.Append(IndexedLines(bitmap.bitsPerIndex, bitmap.palette));
    // The samples need no repacking, because Bitmap rows are already byte-aligned and run from the
    // top down.
    WriteFlateStreamBody(sink, bitmap.pixels, "");
    return;
  }
  if (const auto table = CollectColours(bitmap)) {
    const int bits = BitsForColours(table->colours);
    sink.Append(IndexedLines(bits, table->colours));
    WriteFlateStreamBody(sink, PackIndices(*table, bits, bitmap.width, bitmap.height), "");
    return;
  }
  sink.Append("/BitsPerComponent 8\n/ColorSpace /DeviceRGB\n");
  WriteFlateStreamBody(sink, bitmap.pixels, "");
}

}  // namespace zel::pivra::marking
