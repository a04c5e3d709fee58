/*
 * Checks RunLengthDecode on complete, truncated and empty input, where a run cut short yields what
 * is there, and checks that output past the limit throws.
 */
#include <gtest/gtest.h>

#include "objects/filters/FilterTestUtil.h"
#include "objects/filters/Filters.h"

namespace zel::pivra::objects::filters {
namespace {

TEST(RunLengthDecode, CopiesAndRepeats) {
  struct Case {
    const char* what;
    std::string encoded;
    std::string decoded;
  };
  // A length byte below 128 copies that many bytes plus one, so 2 copies three; above 128 it
  // repeats the next byte 257 - n times, so 254 repeats three times.
  const Case cases[] = {
      {"literal, repeat, end", Bytes({2, 97, 98, 99, 254, 120, 128}), "abcxxx"},
      {"bytes after the end are ignored", Bytes({0, 97, 128, 0, 98}), "a"},
      {"the end of the input ends the data", Bytes({0, 97, 129, 98}), "a" + std::string(128, 'b')},
      {"a literal run cut short gives what is there", Bytes({5, 97, 98}), "ab"},
      {"a repeat without its byte gives nothing", Bytes({0, 97, 200}), "a"},
      {"a length byte alone", Bytes({3}), ""},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RunLengthDecode(c.encoded, kNoLimit), c.decoded) << c.what;
}

TEST(RunLengthDecode, StopsAtTheLimit) {
  // Each pair expands to 257 - 129 = 128 zeros, 256 in all, which makes 256 the smallest limit
  // that passes.
  const std::string encoded = Bytes({129, 0, 129, 0});
  EXPECT_EQ(RunLengthDecode(encoded, 256).size(), 256u);
  EXPECT_THROW(RunLengthDecode(encoded, 255), ZosLimitExceeded);
}

}  // namespace
}  // namespace zel::pivra::objects::filters
