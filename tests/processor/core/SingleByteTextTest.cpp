/*
 * Checks the conversion between UTF-16 and single bytes of code page 1252 in both directions,
 * first with chosen texts and then over the whole range against the system's converter.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/CodePage.h"
#include "processor/core/SingleByteText.h"

namespace zel::pivra::processor {
namespace {

TEST(SingleByteText, WritesBytesAndQuestionMarks) {
  // Replacement goes by UTF-16 unit, so a character outside the basic plane, being a surrogate
  // pair, becomes two question marks. Control characters, line ends among them, become one each.
  const struct {
    std::u16string text;
    std::string bytes;
  } cases[] = {
      {u"\u00C4\u20AC\r", "\xC4\x80?"},
      {u"\u0100", "?"},
      {u"A\n\t\u0081\u0178\u00FF", "A??\x81\x9F\xFF"},
      {u"\U0001D11E", "??"},
      {u"\u0080\u009F", "??"},  // C1 controls that code page 1252 puts other characters in place of
  };
  for (const auto& test : cases) {
    std::string out = "stale";
    ToSingleByteText(test.text, out);
    EXPECT_EQ(out, test.bytes);
  }
}

TEST(SingleByteText, ReadsBytesAndQuestionMarks) {
  std::u16string out = u"stale";
  // The explicit length carries the view past its zero byte.
  MapSingleByteCodes(std::string_view("\x80\x81\x41\x0A\x00\x9F", 6), out);
  EXPECT_EQ(out, u"\u20AC\u0081A??\u0178");
}

// The system's own code page 1252 is an independent account of the table.
TEST(SingleByteText, AgreesWithTheSystemsCodePage1252) {
  platform::CodePage system(1252);
  for (unsigned byte = 0x20; byte <= 0xFF; ++byte) {
    const std::u16string expected = system.ToUtf16(std::string(1, static_cast<char>(byte)));
    ASSERT_EQ(expected.size(), 1u);
    EXPECT_EQ(ByteToSingleByteCode(static_cast<std::uint8_t>(byte)), expected[0]) << "byte " << byte;
  }
  // The counter is wider than char16_t, which would wrap at 0xFFFF and never end the loop.
  for (unsigned code = 0; code <= 0xFFFF; ++code) {
    const auto unit = static_cast<char16_t>(code);
    const std::uint8_t byte = UnicodeToSingleByteCode(unit);
    // Zero means that no byte exists. Control codes and lone surrogates are left out of the
    // comparison with the system.
    if (byte != 0) {
      EXPECT_EQ(ByteToSingleByteCode(byte), unit) << "code " << code;
    } else if (code >= 0x20 && (code < 0xD800 || code > 0xDFFF)) {
      EXPECT_EQ(system.FromUtf16(std::u16string(1, unit)), "?") << "code " << code;
    }
  }
  for (unsigned byte = 0; byte < 0x20; ++byte) EXPECT_EQ(ByteToSingleByteCode(static_cast<std::uint8_t>(byte)), 0);
}

}  // namespace
}  // namespace zel::pivra::processor
