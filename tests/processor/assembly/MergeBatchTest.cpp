#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>
#include <sys/stat.h>
#include <unistd.h>

#include "processor/assembly/MergeDocuments.h"
#include "processor/assembly/MergeFixtures.h"
#include "processor/rewriting/Judges.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::processor {
namespace {

using testing::MergedFile;
using testing::OutlineItem;

struct Input {
  std::vector<std::string> titles;  // top-level bookmarks, each to the document's page
  std::string rootCount;            // the outline dictionary's Count entry, if any
  std::vector<std::string> fields;  // the T strings, as PDF text
  std::string catalog;              // further catalog entries
  std::string info;                 // the Title of an information dictionary, if any
};

// One page, an outline dictionary (empty when there are no titles), a form and perhaps an Info.
std::string Write(const testing::ScratchFolder& folder, const std::string& name, const Input& input) {
  testing::PdfBuilder pdf;
  const int fieldsFrom = 5 + static_cast<int>(input.titles.size());
  std::string fields;
  for (std::size_t i = 0; i < input.fields.size(); ++i) fields += std::to_string(fieldsFrom + i) + " 0 R ";
  pdf.Add("<< /Type /Catalog /Pages 2 0 R /Outlines 4 0 R /AcroForm << /Fields [" + fields + "] >> " + input.catalog +
          " >>");
  pdf.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  const int count = static_cast<int>(input.titles.size());
  pdf.Add(count == 0 ? "<< /Type /Outlines >>"
                     : "<< /First 5 0 R /Last " + std::to_string(4 + count) + " 0 R " + input.rootCount + " >>");
  for (int i = 0; i < count; ++i) {
    std::string item = "<< /Title (" + input.titles[static_cast<std::size_t>(i)] + ") /Parent 4 0 R /Dest [3 0 R /Fit]";
    if (i > 0) item += " /Prev " + std::to_string(4 + i) + " 0 R";
    if (i + 1 < count) item += " /Next " + std::to_string(6 + i) + " 0 R";
    pdf.Add(item + " >>");
  }
  for (const std::string& title : input.fields) pdf.Add("<< /FT /Tx /T " + title + " >>");
  std::string trailer = "/Root 1 0 R";
  if (!input.info.empty()) {
    trailer += " /Info " + std::to_string(pdf.Add("<< /Title (" + input.info + ") >>")) + " 0 R";
  }
  const std::string path = folder.Path(name);
  pdf.WriteTo(path, trailer);
  return path;
}

// Stores the first document's page tree under generation 1, which its revision and the joined tree's
// reference to it must keep.
void StoreTreeUnderGeneration1(const std::string& path) {
  std::string text = testing::ReadFile(path);
  const auto retag = [&](const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at))
      text.replace(at, from.size(), to);
  };
  retag("\n2 0 obj", "\n2 1 obj");
  retag(" 2 0 R", " 2 1 R");
  const auto table = text.find("xref\n0 ");
  const auto entry = text.find('\n', text.find('\n', table) + 1) + 1 + 2 * 20;  // the line of object 2
  text.replace(entry + 11, 5, "00001");
  testing::WriteFile(path, text);
}

TEST(MergeBatch, ChainsEveryOutlineAndKeepsFieldNamesApart) {
  const testing::ScratchFolder folder;
  // The first outline dictionary has no Count, the second no items, the third a single item, which links
  // both ways; the repeated field names get digits in their own encoding.
  const std::vector<std::string> inputs = {
      Write(folder, "0.pdf", {{"a", "b"}, "", {"(Total)"}, "/PageMode /UseNone", ""}),
      Write(folder, "1.pdf", {{}, "", {"(Total)", "<FEFF0054>"}, "/PageMode /UseOutlines", "second"}),
      Write(folder, "2.pdf", {{"c"}, "/Count 1", {"(Total)"}, "", "third"}),
      Write(folder, "3.pdf", {{"d"}, "/Count -1", {"<FEFF0054>"}, "", ""}),
  };
  StoreTreeUnderGeneration1(inputs[0]);
  const std::string output = folder.Path("out.pdf");
  MergeBatchBody(inputs, output);
  EXPECT_NE(testing::ReadFile(output).find("\n2 1 obj", testing::ReadFile(inputs[0]).size() - 1), std::string::npos);
  if (testing::HaveProgram("qpdf")) {
    EXPECT_EQ(testing::QpdfComplaints(output), "");
  }

  MergedFile merged(output);
  EXPECT_EQ(merged.PageCount(), 4u);
  EXPECT_EQ(merged.TopLevelOutline(), (std::vector<OutlineItem>{{"a", 0}, {"b", 0}, {"c", 2}, {"d", 3}}));
  const auto outline = merged.Doc().Get(merged.Catalog(), "Outlines");
  EXPECT_EQ(merged.Doc().Get(outline, "Count")->As<objects::ZosInteger>()->Value(), 4);
  using namespace std::string_literals;
  EXPECT_EQ(merged.FieldNames(), (std::vector<std::string>{"Total", "Total1", "\xFE\xFF\0T"s, "Total2",
                                                           "\xFE\xFF\0T\0"s
                                                           "1"}));
  const auto title = merged.Doc().Get(merged.Doc().GetInfo(), "Title");
  EXPECT_EQ(title->As<objects::ZosString>()->Bytes(), "second");
  EXPECT_EQ(merged.Doc().Get(merged.Catalog(), "PageMode")->As<objects::ZosName>()->Value(), "UseOutlines");
}

TEST(MergeBatch, ASingleInputIsCopiedUnlessTheOutputIsThatFile) {
  const testing::ScratchFolder folder;
  const std::string input = Write(folder, "in.pdf", {{"a"}, "", {}, "", ""});
  struct stat before {};
  ASSERT_EQ(::stat(input.c_str(), &before), 0);
  // The same file under another spelling, and through a link.
  const std::string link = folder.Path("link.pdf");
  ASSERT_EQ(::symlink(input.c_str(), link.c_str()), 0);
  for (const std::string& same : {folder.Root() + "/./in.pdf", link}) {
    MergeBatchBody({input}, same);
    struct stat after {};
    ASSERT_EQ(::stat(input.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << same << " was written";
  }
  const std::string output = folder.Path("copy.pdf");
  MergeBatchBody({link}, output);
  EXPECT_EQ(testing::ReadFile(output), testing::ReadFile(input));
  EXPECT_EQ(folder.Count(), 3);

  for (const auto& paths : {std::vector<std::string>{}, std::vector<std::string>{input, ""}}) {
    try {
      MergeBatchBody(paths, output);
      ADD_FAILURE();
    } catch (const CPDFProcException& failure) {
      EXPECT_EQ(failure.GetErrorCode(), prcResult::kInvalidParameter);
    }
  }
}

}  // namespace
}  // namespace zel::pivra::processor
