/*
 * Converts short texts between UTF-16, code pages and UTF-8, and checks that an unknown code page
 * raises an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/CodePageError.h"
#include "processor/core/TextConversion.h"

namespace zel::pivra::processor {
namespace {

using namespace std::string_literals;

TEST(TextConversion, ConvertsTheLibrarysTextUpToItsFirstZero) {
  EXPECT_EQ(WideToAnsi(u"\u00C4\u20AC\u0100"), "\xC4\x80?");
  // The s suffix keeps what follows the zero in the string, so it is the conversion that has to
  // stop there.
  EXPECT_EQ(WideToAnsi(u"ab\0cd"s), "ab");
  EXPECT_EQ(WideToMultiByte(u"\u0151", 1250), "\xF5");
  EXPECT_EQ(MultiByteToWide("\xC4\x80"), u"\u00C4\u20AC");
  EXPECT_EQ(MultiByteToWide("ab\0cd"s), u"ab");
  // Two bytes form one character in code page 932.
  EXPECT_EQ(MultiByteToWide("\x93\xFA", 932), u"\u65E5");
  EXPECT_EQ(WideToUtf8(u"\u00E9\U0001D11E<"), "\xC3\xA9\xF0\x9D\x84\x9E<");
}

TEST(TextConversion, ReportsACodePageTheSystemCannotConvert) {
  EXPECT_THROW(WideToAnsi(u"text", 12345), platform::CodePageError);
  EXPECT_THROW(MultiByteToWide("text", 12345), platform::CodePageError);
}

}  // namespace
}  // namespace zel::pivra::processor
