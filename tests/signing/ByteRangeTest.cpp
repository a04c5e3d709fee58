#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>

#include <string>

#include "marking/signing/SignDocument.h"
#include "support/ResultCode.h"

namespace zel::pivra::marking {
namespace {

// The second range's length takes the placeholder's place, however many digits it has up to the
// placeholder's ten, and the line keeps its length; a longer one cannot be written.
TEST(ByteRange, TheLengthTakesThePlaceholdersRoomOrFailsTheOutput) {
  const SignatureHole hole{.start = 120, .end = 4242};
  const std::string line = ByteRangeLine(hole);
  const std::size_t placeholder = line.find(kRangeLengthPlaceholder);
  ASSERT_NE(placeholder, std::string::npos);
  for (const std::uint64_t length : {std::uint64_t{0}, std::uint64_t{77}, std::uint64_t{9'999'999'999}}) {
    std::string filled = line;
    filled.replace(placeholder, std::string::npos, RangeLengthText(length));
    EXPECT_EQ(filled.size(), line.size()) << length;
    EXPECT_EQ(filled.substr(0, filled.find_last_not_of(' ') + 1),
              "/ByteRange [ 0 120 4242 " + std::to_string(length) + " ]");
  }
  EXPECT_EQ(testing::CodeOf([] { RangeLengthText(10'000'000'000); }), processor::prcResult::kOutputOpenFailed);
}

}  // namespace
}  // namespace zel::pivra::marking
