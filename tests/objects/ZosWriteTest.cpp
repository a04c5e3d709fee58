#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/ZosModifier.h"
#include "objects/ZosParser.h"
#include "objects/ZosSink.h"

namespace zel::pivra::objects {
namespace {

std::string RoundTrip(std::string_view text) {
  ZosLexer lexer(text);
  ZosParser parser(lexer);
  return ToPdfText(*parser.ParseObject());
}

struct WriteCase {
  std::string in;
  std::string out;
};

std::vector<WriteCase> WriteCases() {
  std::vector<WriteCase> cases = {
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
      {"-0.5", "-0.5"},
      {"0.00005", "0.00005"},  // halfway between two counts of ten-thousandths
      {"999999999.9999", "999999999.9999"},
      {"-999999999.999", "-999999999.999"},
      {"1000000000.25", "1000000000.25"},
      {"2.00005", "2.00005"},
      {"-9223372036854775807", "-9223372036854775807"},
      {"[4294967295 65535 R]", "[ 4294967295 65535 R ]"},
      {"true", "true"},
      {"null", "null"},
  };
  // Longer than a writer's pieces on the stack, with bytes to escape on either side of their joins.
  std::string name = "/";
  std::string escapedName = "/";
  for (int i = 0; i < 120; ++i) {
    name += i % 7 == 0 ? "#2F" : "n";
    escapedName += i % 7 == 0 ? "#2f" : "n";
  }
  cases.push_back({name, escapedName});
  const std::string text(700, 'x');
  cases.push_back({"(" + text + "\\)" + text + ")", "(" + text + "\\)" + text + ")"});
  cases.push_back({"<" + std::string(600, 'A') + ">", "<" + std::string(600, 'a') + ">"});
  return cases;
}

TEST(ZosWrite, WritesEachKind) {
  for (const auto& c : WriteCases()) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(RoundTrip(c.in), c.out);
  }
}

// A sink that lends a window of its own, as a file's buffer does, and gathers what leaves it.
class WindowSink final : public ZosSink {
 public:
  explicit WindowSink(std::size_t size) : window_(size) { Reset(); }
  std::string Text() {
    Drain();
    return text_;
  }

 private:
  void Overflow(std::string_view bytes) override {
    Drain();
    if (bytes.size() <= window_.size()) {
      Append(bytes);
    } else {
      text_.append(bytes);
    }
  }
  void Drain() {
    text_.append(window_.data(), static_cast<std::size_t>(WindowNext() - window_.data()));
    Reset();
  }
  void Reset() { SetWindow(window_.data(), window_.data() + window_.size()); }

  std::vector<char> window_;
  std::string text_;
};

TEST(ZosWrite, AWindowOfAnySizeTakesTheSameText) {
  // Writers put what fits in the window there and the rest through the sink's overflow: every size, from
  // none to more than any object, gives the same text.
  for (const auto& c : WriteCases()) {
    ZosLexer lexer(c.in);
    ZosParser parser(lexer);
    const auto object = parser.ParseObject();
    for (const std::size_t size : {0, 1, 3, 16, 17, 100, 5000}) {
      SCOPED_TRACE(c.in + " in a window of " + std::to_string(size));
      WindowSink sink(size);
      object->Write(sink);
      EXPECT_EQ(sink.Text(), c.out);
    }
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
