#include <gtest/gtest.h>

#include "objects/filters/FilterTestUtil.h"
#include "objects/filters/Filters.h"

namespace zel::pivra::objects::filters {
namespace {

constexpr long kColumns = 100;
constexpr long kRows = 8;

// The test image: a diagonal band 70 pixels wide (a make-up code), a vertical line, and a first row that
// starts black (a white run of 0).
bool Black(long x, long y) { return (5 * y <= x && x < 5 * y + 70) || x == 90 || (y == 0 && x < 2); }

// Rows of packed pixels, 1 for white, as the filter gives them without BlackIs1.
std::string Image() {
  const long rowBytes = (kColumns + 7) / 8;
  std::string image(static_cast<std::size_t>(rowBytes * kRows), '\0');
  for (long y = 0; y < kRows; ++y) {
    for (long x = 0; x < kColumns; ++x) {
      if (!Black(x, y)) image[static_cast<std::size_t>(y * rowBytes + x / 8)] |= static_cast<char>(0x80 >> (x % 8));
    }
  }
  return image;
}

std::string FromBitString(std::string_view bits) {
  std::string bytes((bits.size() + 7) / 8, '\0');
  for (std::size_t i = 0; i < bits.size(); ++i) {
    if (bits[i] == '1') bytes[i / 8] |= static_cast<char>(0x80 >> (i % 8));
  }
  return bytes;
}

struct Encoding {
  const char* what;
  long k;
  bool endOfLine;
  bool encodedByteAlign;
  bool endOfBlock;
  std::string_view hex;
};

// The test image as an independent encoder wrote it, in each coding scheme and framing.
const Encoding kEncodings[] = {
    {"T.4 one-dimensional", 0, false, false, true,
     "3503c842a601e5aaa1c0f23aa6a07962a0803c745607960181e42807a0010010010010010010"},
    {"T.4 one-dimensional, end of line codes ending on byte boundaries", 0, true, true, true,
     "00013503c842a00001c03cb5540001381e47540001d40f2c54000110078e800156079600010303c800011403d0001001001001001001"},
    {"T.4 two-dimensional, tagged lines", 2, true, false, true,
     "0019a81e42150004700f2e003381e47540011d40f2e00310078e80022ac0f2800c0c0f200111403d000c006003001800c006"},
    {"T.6", -1, false, false, true, "26a079110a700f2e4e07973a81e5c8803c72ac0f290303c88a01e8004004"},
    {"T.6, lines byte aligned", -1, false, true, true,
     "26a079110a3807972703cb803a81e5c02200f1c02ac0f2802060790022807a001001"},
    {"T.6 without end of block, Rows counted", -1, false, false, false,
     "26a079110a700f2e4e07973a81e5c8803c72ac0f290303c88a01e8"},
};

FilterParams Params(const Encoding& encoding) {
  FilterParams params;
  params.k = encoding.k;
  params.endOfLine = encoding.endOfLine;
  params.encodedByteAlign = encoding.encodedByteAlign;
  params.endOfBlock = encoding.endOfBlock;
  params.faxColumns = kColumns;
  params.rows = kRows;
  return params;
}

TEST(CCITTFaxDecode, DecodesEachScheme) {
  for (const Encoding& encoding : kEncodings) {
    EXPECT_EQ(CCITTFaxDecode(FromHex(encoding.hex), Params(encoding), kNoLimit), Image()) << encoding.what;
  }
}

TEST(CCITTFaxDecode, BlackIs1InvertsEveryByte) {
  FilterParams params;
  params.faxColumns = 8;
  const std::string whiteRunOf8 = FromBitString("10011");
  EXPECT_EQ(CCITTFaxDecode(whiteRunOf8, params, kNoLimit), Bytes({0xFF}));
  params.blackIs1 = true;
  EXPECT_EQ(CCITTFaxDecode(whiteRunOf8, params, kNoLimit), Bytes({0x00}));
  // The padding of a row's last byte is 0 before inverting.
  params.faxColumns = 6;
  EXPECT_EQ(CCITTFaxDecode(FromBitString("1110"), params, kNoLimit), Bytes({0x03}));
}

TEST(CCITTFaxDecode, DecodesTheLongestRuns) {
  // White 1984 + 16, then white 0 and black 1984 + 16: the make-up codes shared by both colours.
  FilterParams params;
  params.faxColumns = 2000;
  const std::string rows = FromBitString(
      "000000010010"
      "101010"
      "00110101"
      "000000010010"
      "0000010111");
  EXPECT_EQ(CCITTFaxDecode(rows, params, kNoLimit), std::string(250, '\xFF') + std::string(250, '\0'));
}

TEST(CCITTFaxDecode, RefusesDamagedData) {
  const Encoding& t6 = kEncodings[3];
  const std::string image = FromHex(t6.hex);
  EXPECT_THROW(CCITTFaxDecode(image.substr(0, image.size() / 2), Params(t6), kNoLimit), BadStream);

  struct Case {
    const char* what;
    long k;
    std::string bits;
  };
  const Case cases[] = {
      {"a run past the end of the row", 0, "10100"},  // white 9 in a row of 8
      {"no such run code", 0, "000000001111"},
      {"uncompressed mode is not supported", -1, "0000001111"},
      {"a vertical code past the end of the row", -1, "011"},
      {"a row cut short", -1,
       "001"
       "0111"},  // horizontal: white 2, then no black run
  };
  for (const Case& c : cases) {
    FilterParams params;
    params.k = c.k;
    params.faxColumns = 8;
    EXPECT_THROW(CCITTFaxDecode(FromBitString(c.bits), params, kNoLimit), BadStream) << c.what;
  }
}

TEST(CCITTFaxDecode, RefusesImpossibleSizes) {
  const std::string image = FromHex(kEncodings[3].hex);
  for (const long columns : {0L, -8L, 32768L, 2147483647L}) {
    FilterParams params = Params(kEncodings[3]);
    params.faxColumns = columns;
    EXPECT_THROW(CCITTFaxDecode(image, params, kNoLimit), BadStream) << columns;
  }
  for (const long rows : {-1L, 2147483647L}) {
    FilterParams params = Params(kEncodings[3]);
    params.faxColumns = 32767;
    params.rows = rows;
    EXPECT_THROW(CCITTFaxDecode(image, params, kNoLimit), BadStream) << rows;
  }
  // Rows that cannot fit the limit are refused at once; without Rows, the output stops at the limit.
  EXPECT_EQ(CCITTFaxDecode(image, Params(kEncodings[3]), 13 * kRows), Image());
  EXPECT_THROW(CCITTFaxDecode(image, Params(kEncodings[3]), 13 * kRows - 1), BadStream);
  FilterParams unknownRows = Params(kEncodings[3]);
  unknownRows.rows = 0;
  EXPECT_THROW(CCITTFaxDecode(image, unknownRows, 13 * kRows - 1), ZosLimitExceeded);
}

}  // namespace
}  // namespace zel::pivra::objects::filters
