#include <gtest/gtest.h>

#include "content/interpreter/ResourceScan.h"
#include "linearizer/HintRecords.h"

namespace zel::pivra {
namespace {

using content::ContentResourceUse;
using std::string_view_literals::operator""sv;

std::string Uses(std::string_view text) {
  std::vector<ContentResourceUse> uses;
  content::ScanContentResources(text, uses);
  std::string listed;
  for (const ContentResourceUse& use : uses) {
    listed += std::to_string(static_cast<int>(use.kind)) + " " + use.name + " " + std::to_string(use.offset) + "; ";
  }
  return listed;
}

TEST(ScanContentResources, ListsEachResourceAtItsFirstUse) {
  struct Case {
    std::string_view content;
    std::string_view uses;
  };
  const Case cases[] = {
      {"/P1 cs /P1 sc /Pattern cs /P2 scn /F1 12 Tf /Im1 Do /F1 9 Tf", "1 P1 6; 2 P2 33; 5 F1 43; 4 Im1 51; "},
      {"/Pattern CS /P3 scn", ""},  // a stroking pattern space does not make scn name a pattern
      {"/Pattern CS /P3 SCN /Sh sh /G gs", "2 P3 19; 3 Sh 26; 0 G 32; "},
      // An inline image's data is passed over up to the EI that stands alone.
      {"BI /W 1 /H 1 /BPC 8 /CS /G ID \0EI\1 EI /GS1 gs"sv, "0 GS1 45; "},
      // An array is one operand; names are decoded; what does not parse is passed over.
      {"/F1 [/F2 3] Tf /Im#31 Do ) ] /GS2 gs", "5 F1 14; 4 Im1 24; 0 GS2 36; "},
      {"/F1 Tf Do gs", ""},  // too few operands
  };
  for (const Case& c : cases) EXPECT_EQ(Uses(c.content), c.uses) << c.content;
}

TEST(HintBitWriter, WritesItemsMostSignificantBitFirst) {
  const std::pair<std::uint64_t, unsigned> widths[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {255, 8}};
  for (const auto& [value, bits] : widths) EXPECT_EQ(processor::BitsNeeded(value), bits) << value;
  processor::HintBitWriter writer;
  writer.Write(5, 3);
  writer.Write(1, 1);
  writer.Write(0, 0);
  writer.Align();
  writer.Align();  // aligning twice adds no byte
  writer.Write(0xABC, 12);
  EXPECT_EQ(writer.Bytes(), (std::vector<std::uint8_t>{0xB0, 0xAB, 0xC0}));
}

}  // namespace
}  // namespace zel::pivra
