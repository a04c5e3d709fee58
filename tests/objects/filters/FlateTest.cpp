/*
 * Checks FlateDecode against streams that zlib itself compressed, so the expected output is known
 * exactly. Text makes repeatable input, Compress wraps it, and the tests decode the result whole,
 * damaged or under a size limit. Damage must yield a prefix of the original, while passing the
 * limit must throw.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "objects/filters/FilterTestUtil.h"
#include "objects/filters/Filters.h"

namespace zel::pivra::objects::filters {
namespace {

// compressBound gives a worst-case size, and compress then overwrites size with the length used,
// so the resize drops the unused tail.
std::string Compress(std::string_view data) {
  uLongf size = compressBound(data.size());
  std::string out(size, '\0');
  EXPECT_EQ(
      compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()), data.size()),
      Z_OK);
  out.resize(size);
  return out;
}

// The numbers run 0, 7919, 5831 and so on, and repeat only after 10007 lines, so output with a
// piece lost or shifted fails to match.
std::string Text(std::size_t size) {
  std::string text;
  for (std::size_t i = 0; text.size() < size; ++i) text += "line " + std::to_string(i * 7919 % 10007) + "\n";
  text.resize(size);
  return text;
}

TEST(FlateDecode, InflatesWholeStreams) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{16 * 1024}, std::size_t{300000}}) {
    const std::string text = Text(size);
    EXPECT_EQ(FlateDecode(Compress(text), kNoLimit), text) << size;
  }
}

// A damaged stream gives the bytes inflated before the damage, without an error.
TEST(FlateDecode, DamagedDataGivesWhatItGives) {
  const std::string text = Text(100000);
  const std::string compressed = Compress(text);
  const std::string truncated = FlateDecode(compressed.substr(0, compressed.size() / 2), kNoLimit);
  EXPECT_GT(truncated.size(), 1000u);
  EXPECT_LT(truncated.size(), text.size());
  EXPECT_EQ(truncated, text.substr(0, truncated.size()));

  std::string corrupt = compressed;
  for (std::size_t i = corrupt.size() / 2; i < corrupt.size(); ++i) corrupt[i] = static_cast<char>(0xFF);
  const std::string partial = FlateDecode(corrupt, kNoLimit);
  EXPECT_EQ(partial, text.substr(0, partial.size()));

  // A wrong checksum after whole deflate data loses nothing.
  std::string badChecksum = compressed;
  // The last byte belongs to the Adler-32 checksum that ends a zlib stream; XOR with a nonzero
  // value is sure to change it.
  badChecksum.back() = static_cast<char>(badChecksum.back() ^ 0x5A);
  EXPECT_EQ(FlateDecode(badChecksum, kNoLimit), text);

  EXPECT_EQ(FlateDecode("", kNoLimit), "");
  EXPECT_EQ(FlateDecode("not zlib data", kNoLimit), "");
}

TEST(FlateDecode, StopsAtTheLimit) {
  const std::string text = Text(50000);
  const std::string compressed = Compress(text);
  EXPECT_EQ(FlateDecode(compressed, text.size()), text);
  EXPECT_THROW(FlateDecode(compressed, text.size() - 1), ZosLimitExceeded);
  EXPECT_THROW(FlateDecode(compressed, 0), ZosLimitExceeded);
}

// Flate of Flate of zeros: the outer layer is small, the inner one would be huge.
TEST(FlateDecode, StopsADecompressionBombAtTheLimit) {
  // The limit applies to each call by itself: the first layer decodes under kNoLimit, then the
  // second meets 64 MiB of zeros with 1 MiB allowed.
  const std::string inner = Compress(std::string(std::size_t{64} << 20, '\0'));
  const std::string outer = Compress(inner);
  ASSERT_LT(outer.size(), 1024u);
  const std::string once = FlateDecode(outer, kNoLimit);
  EXPECT_EQ(once, inner);
  EXPECT_THROW(FlateDecode(once, std::size_t{1} << 20), ZosLimitExceeded);
}

}  // namespace
}  // namespace zel::pivra::objects::filters
