/*
 * Parses short pieces of PDF syntax held in memory and checks the object trees or exceptions that
 * come out. Parse runs a ZosLexer and a ZosParser over one text and returns the first object,
 * while Describe flattens an array into a string so that references and plain numbers can be
 * compared in a table. Tests that need a window with more text after it build the lexer themselves
 * with kMoreMayFollow, since Parse uses the default end.
 */
#include <gtest/gtest.h>

#include "objects/ZosParser.h"

namespace zel::pivra::objects {
namespace {

using namespace std::string_literals;

std::unique_ptr<ZosObj> Parse(std::string_view text) {
  ZosLexer lexer(text);
  ZosParser parser(lexer);
  return parser.ParseObject();
}

TEST(ZosParser, NumbersTakeTheTypeOfTheirOwnToken) {
  // The 20-digit number does not fit a signed 64-bit integer and so becomes a real. The last three
  // tokens form one reference, which is why ten tokens give eight items.
  const auto array = Parse("[1 2 3.5 +4 -.5 4. 12345678901234567890 3 0 R]");
  const auto& items = array->As<ZosArray>()->Items();
  ASSERT_EQ(items.size(), 8u);
  EXPECT_EQ(items[0]->As<ZosInteger>()->Value(), 1);
  EXPECT_EQ(items[1]->As<ZosInteger>()->Value(), 2);
  EXPECT_DOUBLE_EQ(items[2]->As<ZosFixed>()->Value(), 3.5);
  EXPECT_EQ(items[3]->As<ZosInteger>()->Value(), 4);
  EXPECT_DOUBLE_EQ(items[4]->As<ZosFixed>()->Value(), -0.5);
  EXPECT_DOUBLE_EQ(items[5]->As<ZosFixed>()->Value(), 4.0);
  EXPECT_DOUBLE_EQ(items[6]->As<ZosFixed>()->Value(), 12345678901234567890.0);
  EXPECT_EQ(items[7]->As<ZosRef>()->Number(), 3u);
}

// The items of an array as integers, references ("3 0 R") and reals ("real").
std::string Describe(const ZosObj& object) {
  std::string text;
  for (const auto& item : object.As<ZosArray>()->Items()) {
    if (!text.empty()) text += ' ';
    if (const auto* ref = item->As<ZosRef>()) {
      text += std::to_string(ref->Number()) + " " + std::to_string(ref->Generation()) + " R";
    } else if (const auto* integer = item->As<ZosInteger>()) {
      text += std::to_string(integer->Value());
    } else {
      text += item->Is<ZosFixed>() ? "real" : "other";
    }
  }
  return text;
}

TEST(ZosParser, TellsReferencesFromTheNumbersAroundThem) {
  // A reference needs a whole number, a generation and "R". In "[1 -2 3 0 R]" the -2 cannot be a
  // generation, so 1 and -2 stay integers and the reference starts at 3. A signed zero still
  // counts as generation 0, and comments or line ends may stand between the parts.
  const struct {
    std::string_view text;
    std::string_view items;
  } cases[] = {
      {"[1 0 R 2]", "1 0 R 2"},
      {"[1 0]", "1 0"},
      {"[1 0/N]", "1 0 other"},
      {"[1 0.5 2]", "1 real 2"},
      {"[1 -2 3 0 R]", "1 -2 3 0 R"},
      {"[1 -0 R]", "1 0 R"},
      {"[1 +0 R]", "1 0 R"},
      {"[1 0%c\nR]", "1 0 R"},
      {"[1 0\r\nR 5 65535 R]", "1 0 R 5 65535 R"},
  };
  for (const auto& [text, items] : cases) EXPECT_EQ(Describe(*Parse(text)), items) << text;
  EXPECT_THROW(Parse("[1 -2 R]"), ZosObj::InvalidCosObject);  // a negative generation leaves a lone "R"
  // 65535, accepted in the table above, is the highest generation; this is one more.
  EXPECT_THROW(Parse("[5 65536 R]"), ZosObj::InvalidCosObject);

  // Where more of the file may follow, "n" or "n g" at the window's end may yet be a reference, negative g or
  // not, also where nothing holds it.
  for (const std::string_view text : {"1 0", "1 0 ", "1 -1 ", "1 0 %c", "1 ", "1 %c", "[1 "}) {
    ZosLexer lexer(text, 0, ZosBufferEnd::kMoreMayFollow);
    ZosParser parser(lexer);
    EXPECT_THROW(parser.ParseObject(), ZosTruncated) << text;
  }
  // The third token is a number, not "R", so the leading 1 is settled as an integer even though
  // more text may follow.
  ZosLexer lexer("1 -1 2", 0, ZosBufferEnd::kMoreMayFollow);
  ZosParser parser(lexer);
  EXPECT_EQ(parser.ParseObject()->As<ZosInteger>()->Value(), 1);
}

TEST(ZosParser, ReadsValidSyntaxOfEveryKind) {
  // The s suffix keeps the NUL byte inside the literal, where it serves as white space between a
  // key and its value. The joined text is a temporary that is gone after this statement, so the
  // objects must own the bytes read from them below.
  const auto dict =
      Parse("<</Type/Page%comment\n/A#20B\0(a(b)c)/Hex<41 42 4>/Esc(\\101\\60\\7\\\nx\\r)"s +
            "/Nested[[1][<<>>]]/Empty<>/Long/" + std::string(200, 'n') + "/High/\xE9t\xE9/T true/F false/N null>>");
  const auto* d = dict->As<ZosDict>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Get("Type")->As<ZosName>()->Value(), "Page");
  EXPECT_EQ(d->Get("A B")->As<ZosString>()->Bytes(), "a(b)c");
  // The odd last digit is padded with a zero: 4 becomes 40 hex, which is "@".
  EXPECT_EQ(d->Get("Hex")->As<ZosString>()->Bytes(), "AB@");
  // Octal escapes may have one to three digits: \101 is "A", \60 is "0" and \7 is byte 7. The
  // backslash before the line end removes both.
  EXPECT_EQ(d->Get("Esc")->As<ZosString>()->Bytes(), std::string("A0\x07x\r"));
  EXPECT_EQ(d->Get("Nested")->As<ZosArray>()->GetCount(), 2u);
  EXPECT_EQ(d->Get("Empty")->As<ZosString>()->Bytes(), "");
  EXPECT_EQ(d->Get("Long")->As<ZosName>()->Value().size(), 200u);
  EXPECT_EQ(d->Get("High")->As<ZosName>()->Value(), "\xE9t\xE9");
  EXPECT_TRUE(d->Get("T")->As<ZosBoolean>()->Value());
  // A null written in the file is stored as a ZosNull object, whereas a key that is absent gives a
  // null pointer, as the lookup of "type" shows.
  EXPECT_TRUE(d->Get("N")->Is<ZosNull>());
  EXPECT_EQ(d->Get("type"), nullptr);
}

TEST(ZosParser, RefusesWhatIsNoObjectAndReportsCutText) {
  EXPECT_THROW(Parse("[1 2 foo]"), ZosObj::InvalidCosObject);
  EXPECT_THROW(Parse("<</A>"), ZosObj::InvalidCosObject);
  EXPECT_THROW(Parse("<</A [1 2"), ZosTruncated);
  EXPECT_THROW(Parse("(abc"), ZosTruncated);
  // The nesting limit is reached before the text runs out, so the error is the limit and not a
  // truncation.
  EXPECT_THROW(Parse(std::string(600, '[')), ZosLimitExceeded);
}

TEST(ZosParser, KeepsTheFirstOfRepeatedKeys) {
  const auto dict = Parse("<</A 1/A 2>>");
  EXPECT_EQ(dict->As<ZosDict>()->GetCount(), 1u);
  EXPECT_EQ(dict->As<ZosDict>()->Get("A")->As<ZosInteger>()->Value(), 1);

  // A large dictionary, with keys too long to be held inside a string, each given twice and nested in an
  // array inside another dictionary: every key keeps its first value, in the order first written.
  std::string text = "<</Outer[<<";
  // The second pass doubles each value: key 5 is written as 5, then as 10, and must still read 5.
  // Key 0 has the same value in both passes and proves only the count and order.
  for (const int pass : {1, 2}) {
    for (int key = 0; key < 40; ++key) {
      text += "/SomeRatherLongKeyNumber" + std::to_string(key) + " " + std::to_string(key * pass);
    }
  }
  text += "/Last>>]/Next 1>>";
  const auto outer = Parse(text);
  const auto* inner = outer->As<ZosDict>()->Get("Outer")->As<ZosArray>()->Get(0)->As<ZosDict>();
  ASSERT_EQ(inner->GetCount(), 41u);
  for (int key = 0; key < 40; ++key) {
    EXPECT_EQ(inner->Entries()[key].first, "SomeRatherLongKeyNumber" + std::to_string(key));
    EXPECT_EQ(inner->Entries()[key].second->As<ZosInteger>()->Value(), key);
  }
  EXPECT_TRUE(inner->Get("Last")->Is<ZosNull>());  // a key without a value before ">>"
  EXPECT_EQ(outer->As<ZosDict>()->Get("Next")->As<ZosInteger>()->Value(), 1);
}

}  // namespace
}  // namespace zel::pivra::objects
