#include <gtest/gtest.h>

#include "objects/filters/FilterTestUtil.h"
#include "objects/filters/Filters.h"

namespace zel::pivra::objects::filters {
namespace {

std::vector<Code> NineBits(std::initializer_list<unsigned> values) {
  std::vector<Code> codes;
  for (const unsigned value : values) codes.push_back({value, 9});
  return codes;
}

// A clear code, `count` literal codes (bytes 0, 1, 2, ...) and the end-of-data code, each as wide as the
// decoder expects it under the given EarlyChange: every code after the first makes a table entry.
std::string LiteralCodes(int count, int earlyChange) {
  std::vector<Code> codes = {{256, 9}};
  int nextFree = 258;
  int width = 9;
  for (int i = 0; i <= count; ++i) {
    codes.push_back({i < count ? static_cast<unsigned>(i % 256) : 257u, width});
    if (i > 0 && nextFree < 4096) ++nextFree;
    if (nextFree + earlyChange >= (1 << width) && width < 12) ++width;
  }
  return PackBits(codes);
}

std::string Literals(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>(i % 256));
  return bytes;
}

TEST(LZWDecode, DecodesTheCodeTable) {
  // Code 258 is made from 45 and the first byte of the next string; 258 used before it is complete
  // stands for its prefix plus that prefix's first byte.
  const std::string codes = PackBits(NineBits({256, 45, 258, 258, 65, 259, 66, 257}));
  EXPECT_EQ(LZWDecode(codes, 1, kNoLimit), Bytes({45, 45, 45, 45, 45, 65, 45, 45, 45, 66}));
  // A clear code in the middle starts a new table: 259, defined before it, is not defined after it.
  const std::string cleared = PackBits(NineBits({65, 66, 258, 256, 67, 259, 257}));
  EXPECT_THROW(LZWDecode(cleared, 1, kNoLimit), BadStream);
  const std::string reset = PackBits(NineBits({65, 66, 258, 256, 67, 67, 258, 257}));
  EXPECT_EQ(LZWDecode(reset, 1, kNoLimit),
            "ABAB"
            "CCCC");
}

TEST(LZWDecode, WidensCodesAsEarlyChangeSays) {
  for (const int count : {253, 254, 255, 256, 1200, 5000}) {  // 5000 fills the table, which then stays
    for (const int early : {0, 1}) {
      EXPECT_EQ(LZWDecode(LiteralCodes(count, early), early, kNoLimit), Literals(count)) << count << " " << early;
    }
  }
  // Read with the other rule, the codes fall out of step from the widening on.
  std::string misread;
  try {
    misread = LZWDecode(LiteralCodes(300, 0), 1, kNoLimit);
  } catch (const BadStream&) {
  }
  EXPECT_NE(misread, Literals(300));
}

TEST(LZWDecode, EarlyChangeComesFromTheParameters) {
  FilterParams params;
  params.earlyChange = 0;
  EXPECT_EQ(Decode(FilterKind::kLZW, LiteralCodes(300, 0), params, kNoLimit), Literals(300));
}

TEST(LZWDecode, RefusesDamagedCodes) {
  const std::vector<Code> cases[] = {
      NineBits({256, 45, 258, 258, 65, 259, 66}),  // no end-of-data code
      NineBits({256, 300, 257}),                   // a code beyond the table
      NineBits({256, 258, 257}),                   // the next code with no string before it
      {},
  };
  for (const auto& codes : cases) EXPECT_THROW(LZWDecode(PackBits(codes), 1, kNoLimit), BadStream);
}

TEST(LZWDecode, StopsAtTheLimit) {
  const std::string codes = PackBits(NineBits({256, 45, 258, 258, 65, 259, 66, 257}));
  EXPECT_EQ(LZWDecode(codes, 1, 10).size(), 10u);
  EXPECT_THROW(LZWDecode(codes, 1, 9), ZosLimitExceeded);
}

}  // namespace
}  // namespace zel::pivra::objects::filters
