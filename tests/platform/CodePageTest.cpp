/*
 * Checks the conversion between UTF-16 and the bytes of a code page in both directions, including
 * what becomes of characters or bytes that have no counterpart. One CodePage object serves many
 * texts, so no shift state may leak from one call into the next. ThreadCodePage hands out such
 * objects, one per thread and code page.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/CodePage.h"
#include "platform/CodePageError.h"
#include "platform/ThreadCodePage.h"

namespace zel::pivra::platform {
namespace {

// A text and its bytes in one code page. Where something is replaced the pair holds in one
// direction only, and the test decides which.
struct Sample {
  unsigned codePage;
  std::u16string text;
  std::string bytes;
};

// Code page 0 is expected to write the euro sign as the byte 0x80. The five bytes that 1252 leaves
// unassigned map to the control characters of the same number, so they survive the round trip.
TEST(CodePage, ConvertsBothWays) {
  const Sample cases[] = {
      {0, u"A\u00C4\u20AC", "A\xC4\x80"}, {1252, u"\u0081\u008D\u008F\u0090\u009D", "\x81\x8D\x8F\x90\x9D"},
      {1250, u"\u0151", "\xF5"},          {932, u"\u65E5\u672C", "\x93\xFA\x96\x7B"},
      {936, u"\u4E2D", "\xD6\xD0"},       {949, u"\uD55C", "\xC7\xD1"},
      {950, u"\u4E2D", "\xA4\xA4"},       {65001, u"\u00E9\U0001D11E", "\xC3\xA9\xF0\x9D\x84\x9E"},
      {65000, u"\u00E9", "+AOk-"},        {0, u"", ""},
  };
  for (const Sample& test : cases) {
    CodePage page(test.codePage);
    EXPECT_EQ(page.FromUtf16(test.text), test.bytes) << "code page " << test.codePage;
    EXPECT_EQ(page.ToUtf16(test.bytes), test.text) << "code page " << test.codePage;
  }
}

TEST(CodePage, WritesAQuestionMarkForWhatTheCodePageLacks) {
  const Sample cases[] = {
      {0, u"a\u0100b", "a?b"},
      {0, u"\U0001D11E", "?"},                // one character, though two units
      {0, std::u16string(u"\xD800x"), "?x"},  // a high surrogate without its partner
      {0, std::u16string(u"x\xDC00"), "x?"},  // a low surrogate alone, at the end
      {932, u"a\u00E9", "a?"},
      {37, u"A\u0100", "\xC1\x6F"},  // EBCDIC: the question mark is 0x6F
  };
  for (const Sample& test : cases) {
    EXPECT_EQ(CodePage(test.codePage).FromUtf16(test.text), test.bytes) << "code page " << test.codePage;
  }
  // In UTF-7 the "?" has to close the base64 run that the character before it opened.
  CodePage utf7(65000);
  const std::u16string mixed = u"\u00E9" + std::u16string(1, u'\xD800') + u"\u00E9";
  // The text is read back instead of comparing bytes, since what matters is that the question mark
  // stays outside the base64 runs.
  EXPECT_EQ(utf7.ToUtf16(utf7.FromUtf16(mixed)), u"\u00E9?\u00E9");
}

TEST(CodePage, ReadsAQuestionMarkForInvalidBytes) {
  const Sample cases[] = {
      {932, u"x?", "x\xFF"},
      {65001, u"?b",
       "\xFF"
       "b"},
      {65001, u"a?", "a\xC3"},  // cut short at the end
  };
  for (const Sample& test : cases) {
    EXPECT_EQ(CodePage(test.codePage).ToUtf16(test.bytes), test.text) << "code page " << test.codePage;
  }
}

TEST(CodePage, StartsEveryTextAfresh) {
  CodePage utf7(65000);
  utf7.ToUtf16("+AOk");  // left inside a base64 run
  // If the open run were remembered, this "a" would be taken as a base64 digit.
  EXPECT_EQ(utf7.ToUtf16("a"), u"a");
  EXPECT_EQ(utf7.FromUtf16(u"\u00E9"), "+AOk-");
  EXPECT_EQ(utf7.FromUtf16(u"\u00E9"), "+AOk-");
}

TEST(CodePage, ReportsACodePageTheSystemCannotConvert) {
  EXPECT_THROW(CodePage(12345), CodePageError);
  EXPECT_THROW(ThreadCodePage(12345), CodePageError);
  // Asked twice, so that a failed first call may not leave behind an entry that the second would
  // return.
  EXPECT_THROW(ThreadCodePage(12345), CodePageError);
}

TEST(CodePage, KeepsOneObjectPerThreadAndCodePage) {
  CodePage& ansi = ThreadCodePage(0);
  EXPECT_EQ(&ansi, &ThreadCodePage(kAnsiCodePage));
  EXPECT_NE(&ansi, &ThreadCodePage(kUtf8CodePage));
  const CodePage* other = nullptr;
  // The join comes before the pointer is read. It is compared but not followed, as the object may
  // have ended with its thread.
  std::thread([&] { other = &ThreadCodePage(0); }).join();
  EXPECT_NE(other, &ansi);
  EXPECT_EQ(ansi.FromUtf16(u"\u20AC"), "\x80");
}

}  // namespace
}  // namespace zel::pivra::platform
