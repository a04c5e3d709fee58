#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>

#include <functional>
#include <string>

#include "processor/writing/CObjectsWriter.h"
#include "support/PdfBuilder.h"
#include "support/ResultCode.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::processor {
namespace {

// The section and trailer keys of a writer's output, without the IDs, which change with the time.
std::string SectionOf(const std::string& text) {
  const std::size_t start = text.find("xref\n");
  const std::size_t end = text.find("/ID");
  return text.substr(start, end - start);
}

TEST(CObjectsWriter, UpdatesNumberFromTheInputsSizeAndChainToIt) {
  const testing::ScratchFolder folder;
  testing::PdfBuilder pdf;
  pdf.Add("<</Type/Catalog/Pages 2 0 R>>");
  pdf.Add("<</Type/Pages/Kids[3 0 R]/Count 1>>");
  pdf.Add("<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]>>");
  const std::string path = folder.Path("in.pdf");
  pdf.WriteTo(path, "/Root 1 0 R/Size 10");
  const objects::ZosDoc doc(path, "");

  StringOutput output;
  output.text.assign(100, ' ');
  CObjectsWriter writer(output, path, doc);
  EXPECT_EQ(writer.BeginNewObject(), 10u);
  writer.EndObject();
  const std::uint32_t reserved = writer.ReserveObject();
  writer.SkipObjectNumber();
  writer.BeginNewObject();
  writer.EndObject();
  writer.BeginObject(3);
  writer.EndObject();
  writer.BeginObject(1);
  writer.EndObject();
  writer.WriteXrefAndTrailer({1, 0}, {}, {}, XrefGaps::kSplitSections);
  EXPECT_EQ(reserved, 11u);
  const std::string section = SectionOf(output.text);
  EXPECT_EQ(section.substr(0, 24), "xref\n0 2\n0000000000 6553");
  EXPECT_NE(section.find("\n3 1\n"), std::string::npos);
  EXPECT_NE(section.find("\n10 2\n"), std::string::npos);
  EXPECT_NE(section.find("0000000000 00000 f \n13 1\n"), std::string::npos);  // 11 reserved, 12 skipped
  EXPECT_NE(section.find("/Size 14\n/Prev " + std::to_string(doc.LastXrefOffset()) + "\n/Root 1 0 R\n"),
            std::string::npos);
  try {
    writer.WriteObject(10);
    ADD_FAILURE();
  } catch (const CPDFProcException& failure) {
    EXPECT_EQ(failure.GetErrorCode(), prcResult::kInternalError);
  }
}

TEST(CObjectsWriter, CompleteFilesHaveOneSectionWithFreeGaps) {
  StringOutput output;
  CObjectsWriter writer(output, "complete.pdf");
  for (const std::uint32_t number : {1u, 2u, 3u, 5u}) {
    writer.BeginObject(number);
    writer.EndObject();
  }
  writer.WriteXrefAndTrailer({1, 0}, {2, 0}, {}, XrefGaps::kFillWithFree);
  const std::string section = SectionOf(output.text);
  EXPECT_EQ(section.substr(0, 9), "xref\n0 6\n");
  EXPECT_EQ(section.substr(9 + 4 * 20, 20), "0000000000 00000 f \n");
  EXPECT_NE(section.find("/Size 6\n/Root 1 0 R\n/Info 2 0 R\n"), std::string::npos);
  const std::size_t ids = output.text.find("/ID [<");
  ASSERT_NE(ids, std::string::npos);
  EXPECT_EQ(output.text.substr(ids + 5, 34), output.text.substr(ids + 39, 34));  // both the generated one
}

// An output that already holds `start` bytes, of which it keeps none: where a file of gigabytes goes on.
class FarOutput final : public PdfOutput {
 public:
  explicit FarOutput(std::uint64_t start) : start_(start) {}
  std::uint64_t Position() const override { return start_ + text.size(); }
  std::string text;

 private:
  void Overflow(std::string_view bytes) override { text.append(bytes); }
  std::uint64_t start_;
};

// A cross-reference entry has ten digits of offset: an object that begins beyond them cannot be written, by
// any of the ways to begin one, and the table never holds an offset cut to its field.
TEST(CObjectsWriter, AnObjectThatBeginsBeyondTenDigitsOfOffsetFailsTheOutput) {
  const std::function<void(CObjectsWriter&)> begins[] = {
      [](CObjectsWriter& writer) { writer.BeginNewObject(); },
      [](CObjectsWriter& writer) { writer.BeginObject(7, 2); },
      [](CObjectsWriter& writer) { writer.WriteObject(writer.ReserveObject()); },
      [](CObjectsWriter& writer) { writer.WriteIndirect(7, objects::ZosInteger(1)); },
  };
  FarOutput last(9'999'999'999);
  CObjectsWriter fits(last, "far.pdf");
  fits.BeginObject(1, 3);
  fits.EndObject();
  fits.WriteXrefAndTrailer({1, 0}, {}, {}, XrefGaps::kFillWithFree);
  EXPECT_NE(last.text.find("\n9999999999 00003 n \n"), std::string::npos);

  for (std::size_t way = 0; way < std::size(begins); ++way) {
    FarOutput beyond(10'000'000'000);
    CObjectsWriter writer(beyond, "far.pdf");
    EXPECT_EQ(testing::CodeOf([&] { begins[way](writer); }), prcResult::kOutputOpenFailed) << way;
    EXPECT_EQ(beyond.text, "") << way;
  }
}

}  // namespace
}  // namespace zel::pivra::processor
