#include <gtest/gtest.h>

#include "objects/ZosParser.h"

namespace zel::pivra::objects {
namespace {

std::string RoundTrip(std::string_view text) {
  ZosLexer lexer(text);
  ZosParser parser(lexer);
  return ToPdfText(*parser.ParseObject());
}

TEST(ZosWrite, WritesEachKind) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"[1 2 3]", "[ 1 2 3 ]"},
      {"[]", "[ ]"},
      {"<</Type/Page/Parent 3 0 R>>", "<<\n/Type /Page\n/Parent 3 0 R\n>>"},
      {"<<>>", "<<\n>>"},
      {"/A#20B", "/A#20B"},
      {"/a.b", "/a#2eb"},
      {"(a\\(b)", "(a\\(b)"},
      {"(line\\rend)", "(line\\rend)"},
      {"<612862>", "<612862>"},
      {"612.0", "612"},
      {"1.5", "1.5"},
      {"0.125", "0.125"},
      {"0.0", "0"},
      {"0.001234567", "0.001234567"},  // more than four decimals: written intact
      {"-0.00001", "-0.00001"},
      {"-0.0", "0"},
      {"-12.3400", "-12.34"},
      {"0.0001", "0.0001"},
      {"999999999.9999", "999999999.9999"},
      {"1000000000.25", "1000000000.25"},
      {"2.00005", "2.00005"},
      {"true", "true"},
      {"null", "null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(RoundTrip(c.in), c.out);
  }
}

TEST(ZosWrite, RealsReadBackToTheirValue) {
  for (const double value : {0.3333333333, 1e-7, 123456.789012, -2.5e10}) {
    ZosFixed real(value);
    const std::string text = ToPdfText(real);
    ZosLexer lexer(text);
    EXPECT_DOUBLE_EQ(lexer.Next().real, value) << text;
  }
}

}  // namespace
}  // namespace zel::pivra::objects
