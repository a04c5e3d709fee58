/*
 * Checks that NormalizeLineBreaks rewrites a string in place with one carriage return for each
 * break.
 */
#include <gtest/gtest.h>

#include <string>

#include "processor/core/LineBreaks.h"

namespace zel::pivra::processor {
namespace {

TEST(LineBreaks, BecomeOneCarriageReturnEach) {
  // Pairs are taken from the left and need two different characters: "\n\r\n" is a pair and a
  // single, hence two breaks.
  const struct {
    std::u16string text;
    std::u16string normal;
  } cases[] = {
      {u"a\r\nb", u"a\rb"},     {u"a\nb", u"a\rb"},   {u"a\n\rb", u"a\rb"}, {u"\r\n\r\n", u"\r\r"}, {u"\n\n", u"\r\r"},
      {u"x\r\n\ny", u"x\r\ry"}, {u"\r\r\n", u"\r\r"}, {u"a\rb", u"a\rb"},   {u"\n\r\n", u"\r\r"},   {u"", u""}};
  // A copy, since the table is const.
  for (auto test : cases) {
    NormalizeLineBreaks(test.text);
    EXPECT_EQ(test.text, test.normal);
  }
}

}  // namespace
}  // namespace zel::pivra::processor
