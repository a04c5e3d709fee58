/*
 * Checks how FindSignerName picks the common name out of certificate text, and how
 * DecodeSubjectValue turns a subject's value, with its backslash escapes, into UTF-16.
 */
#include <gtest/gtest.h>

#include "marking/signing/SignerName.h"

namespace zel::pivra::marking {
namespace {

TEST(SignerName, IsTheCommonNameWhereverItStands) {
  // A CN that is the value of another entry is not taken for the name, the last Subject line that
  // holds a CN wins, and text without one gives nullopt rather than an empty name.
  const struct {
    std::string_view text;
    std::optional<std::u16string> name;
  } cases[] = {
      {"Subject: C = US, O = Example, CN = Jane Roe, OU = Sales\n", u"Jane Roe"},
      {"Certificate:\n    Data:\n        Subject: C = US, O = Example, CN = Jane Roe\n", u"Jane Roe"},
      {"Subject: CN = First + UID = 7, O = Example\n", u"First"},
      {"Subject: C = CN, O = Example, CN = Li Wei\r\n", u"Li Wei"},
      {"Subject: O = Example\nSubject: CN = Second\n", u"Second"},
      {"Subject: CN = First\nSubject: CN = Last\nSubject: O = None\n", u"Last"},
      {"Subject: C = US, O = Example\n", std::nullopt},
      {"Issuer: CN = Someone Else\n", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(FindSignerName(c.text), c.name) << c.text;
}

TEST(SignerName, DecodesEscapedUtf8AndTakesPlainTextInTheAnsiCodePage) {
  EXPECT_EQ(DecodeSubjectValue("J\\C3\\A9r\\C3\\B4me"), u"Jérôme");
  EXPECT_EQ(DecodeSubjectValue("R\\c3\\a9sum\\C3\\A9 \\2C Ltd"), u"Résumé , Ltd");
  // Four escaped bytes make one character, which takes two UTF-16 units.
  EXPECT_EQ(DecodeSubjectValue("\\F0\\9F\\98\\80"), u"\U0001F600");
  EXPECT_EQ(DecodeSubjectValue("Caf\xE9"), u"Café");
  EXPECT_EQ(DecodeSubjectValue("end\\4"), u"end4");  // a backslash without two digits after it is dropped
}

}  // namespace
}  // namespace zel::pivra::marking
