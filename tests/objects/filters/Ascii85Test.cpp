#include <gtest/gtest.h>

#include "objects/filters/FilterTestUtil.h"
#include "objects/filters/Filters.h"

namespace zel::pivra::objects::filters {
namespace {

TEST(ASCII85Decode, DecodesGroups) {
  struct Case {
    std::string_view encoded;
    std::string decoded;
  };
  const Case cases[] = {
      {"9jqo^Bla~>", "Man is"},
      {"z~>", std::string(4, '\0')},
      {"s8W-!~>", "\xFF\xFF\xFF\xFF"},
      {"9jq\no^ B\r\tla~>", "Man is"},  // white space anywhere is skipped
      {"@:E_W~>", "abcd"},              // a complete group
      {"@:E^~>", "abc"},                // final groups of 4, 3 and 2 digits give 3, 2 and 1 bytes
      {"@:B~>", "ab"},
      {"BOu!rDZ~>", "hello"},
      {"@:E_W@~>", "abcd"},  // a single final digit gives nothing
      {"@:E_Wz~>", std::string("abcd") + std::string(4, '\0')},
      {"@:E_W~>BOu!rDZ", "abcd"},  // text after the end is ignored
      {"@:E_W~>z~>", "abcd"},
      {"BOu!rDZ", "hello"},  // without "~>" the data decodes as far as it goes
      {"~>", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ASCII85Decode(c.encoded, kNoLimit), c.decoded) << c.encoded;
}

TEST(ASCII85Decode, StopsAtTheLimit) {
  EXPECT_EQ(ASCII85Decode("zzzz~>", 16), std::string(16, '\0'));
  EXPECT_THROW(ASCII85Decode("zzzz~>", 15), ZosLimitExceeded);
}

}  // namespace
}  // namespace zel::pivra::objects::filters
