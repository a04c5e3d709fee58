#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>

#include <cstdint>
#include <functional>
#include <string>

#include "linearizer/FileFrame.h"
#include "linearizer/HintRecords.h"
#include "linearizer/HintTableParts.h"
#include "support/ResultCode.h"

namespace zel::pivra::processor {
namespace {

using testing::CodeOf;

// Each number that the frame writes into room of ten digits: the entries of both sections, the first-page
// trailer's Prev, and the parameters learnt once the sections are written.
TEST(FileFrame, NumbersBeyondTheirTenDigitsFailTheOutput) {
  const struct {
    const char* what;
    std::function<void(std::uint64_t)> write;
  } fields[] = {
      {"the file's length", [](std::uint64_t value) { WriteLinearizationDict({.number = 1, .fileLength = value}); }},
      {"the hint stream's offset",
       [](std::uint64_t value) { WriteLinearizationDict({.number = 1, .hintOffset = value, .hintLength = 9}); }},
      {"the hint stream's length",
       [](std::uint64_t value) { WriteLinearizationDict({.number = 1, .hintOffset = 9, .hintLength = value}); }},
      {"the first page's end",
       [](std::uint64_t value) { WriteLinearizationDict({.number = 1, .firstPageEnd = value}); }},
      {"the main entries' offset",
       [](std::uint64_t value) { WriteLinearizationDict({.number = 1, .mainXrefEntries = value}); }},
      {"the first-page entries", [](std::uint64_t value) { WriteFirstPageXref({0}, {.xrefOffset = value}, {}); }},
      {"Prev", [](std::uint64_t value) { WriteFirstPageXref({0}, {.mainXrefOffset = value}, {}); }},
      {"the main entries",
       [](std::uint64_t value) {
         StringOutput output;
         MainXref(1, 100).WriteTo(output, {0}, value);
       }},
  };
  for (const auto& field : fields) {
    EXPECT_EQ(CodeOf([&] { field.write(9'999'999'999); }), prcResult::kSuccess) << field.what;
    EXPECT_EQ(CodeOf([&] { field.write(10'000'000'000); }), prcResult::kOutputOpenFailed) << field.what;
  }
  StringOutput output;
  MainXref(1, 100).WriteTo(output, {9}, 9'999'999'990);
  EXPECT_NE(output.text.find("\n9999999999 00000 n \n"), std::string::npos);
}

// The hint tables' items: 32 bits for the offsets, lengths and counts of the headers, and the widths that
// the tables give their entries.
TEST(HintTables, ItemsBeyondTheirWidthsFailTheOutput) {
  EXPECT_EQ(HintItem(0xFFFF'FFFF), 0xFFFF'FFFFu);
  EXPECT_EQ(CodeOf([] { HintItem(0x1'0000'0000); }), prcResult::kOutputOpenFailed);
  const struct {
    std::uint64_t value;
    unsigned width;
    prcResult result;
  } items[] = {
      {0, 0, prcResult::kSuccess},
      {1, 0, prcResult::kOutputOpenFailed},
      {7, 3, prcResult::kSuccess},
      {8, 3, prcResult::kOutputOpenFailed},
      {0xFFFF'FFFF, 32, prcResult::kSuccess},
      {0x1'0000'0000, 32, prcResult::kOutputOpenFailed},
  };
  for (const auto& item : items) {
    HintBitWriter bits;
    EXPECT_EQ(CodeOf([&] { bits.Write(item.value, item.width); }), item.result) << item.value << " " << item.width;
  }
}

}  // namespace
}  // namespace zel::pivra::processor
