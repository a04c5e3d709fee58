#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>

#include "objects/ZosPageTree.h"
#include "processor/assembly/MergeDocuments.h"
#include "processor/assembly/MergeFixtures.h"
#include "processor/rewriting/Fixtures.h"
#include "processor/rewriting/Judges.h"
#include "support/PdfBuilder.h"
#include "support/ResultCode.h"
#include "support/ScratchFolder.h"
#include "support/UndefinedNames.h"

namespace zel::pivra::processor {
namespace {

using testing::MergedFile;
using testing::NamedDocument;
using testing::OutlineItem;

void ExpectSound(const std::string& path) {
  if (testing::HaveProgram("qpdf")) {
    EXPECT_EQ(testing::QpdfComplaints(path), "");
  }
}

TEST(MergeDocuments, EveryLinkBookmarkFieldFileAndLayerOfBothInputsSurvives) {
  const testing::ScratchFolder folder;
  // Both inputs use the same names, for other pages: the second's must be renamed, links and all.
  const std::string first = NamedDocument(folder.Path("a.pdf"), "1.3", 4, 3, "/Helv 0 Tf 0 g");
  const std::string second = NamedDocument(folder.Path("b.pdf"), "1.6", 3, 4, "/Helv 12 Tf 1 0 0 rg");
  const std::string output = folder.Path("out.pdf");
  MergeDocuments(first, second, output);

  const std::string before = testing::ReadFile(first);
  const std::string after = testing::ReadFile(output);
  EXPECT_EQ(after.substr(0, 8), "%PDF-1.6");
  EXPECT_EQ(after.compare(8, before.size() - 8, before, 8), 0) << "the first input is not copied through";
  ExpectSound(output);

  MergedFile merged(output);
  ASSERT_EQ(merged.PageCount(), 4u);
  EXPECT_EQ(merged.LinkTargets(0), std::vector<int>{1});
  EXPECT_EQ(merged.LinkTargets(2), std::vector<int>{2});
  EXPECT_EQ(merged.TopLevelOutline(), (std::vector<OutlineItem>{{"One", 0}, {"Two", 1}, {"One", 3}, {"Two", 2}}));
  // The second input's fields are numbered by their place in the joined list; the one that took its
  // appearance from its own form keeps it.
  EXPECT_EQ(merged.FieldNames(), (std::vector<std::string>{"Name", "Addr", "Name2", "Addr3"}));
  EXPECT_EQ(merged.FieldAppearance(0), "");
  EXPECT_EQ(merged.FieldAppearance(2), "/Helv 12 Tf 1 0 0 rg");
  EXPECT_EQ(merged.FieldAppearance(3), "/Helv 9 Tf 0 g");
  EXPECT_EQ(merged.AttachmentNames(), (std::vector<std::string>{"a.txt", "a.txt1"}));
  EXPECT_EQ(merged.HiddenLayers(), (std::vector<std::string>{"Hidden", "Hidden"}));
  const auto& catalog = *merged.Catalog()->As<objects::ZosDict>();
  EXPECT_FALSE(catalog.Has("PageLabels"));
  EXPECT_TRUE(catalog.Has("PageMode"));
  const auto lost = merged.Doc().Get(merged.Pages()[2].dict, "Lost");
  EXPECT_TRUE(lost && lost->Is<objects::ZosNull>());
}

TEST(MergeDocuments, MergesAFileWithItselfIntoItselfAndKeepsTheNewerVersion) {
  const testing::ScratchFolder folder;
  const std::string path = NamedDocument(folder.Path("a.pdf"), "1.6", 4, 3, "/Helv 0 Tf 0 g");
  MergeDocuments(path, path, path);
  ExpectSound(path);
  MergedFile merged(path);
  ASSERT_EQ(merged.PageCount(), 4u);
  EXPECT_EQ(merged.LinkTargets(2), std::vector<int>{3});
  EXPECT_EQ(merged.TopLevelOutline(), (std::vector<OutlineItem>{{"One", 0}, {"Two", 1}, {"One", 2}, {"Two", 3}}));
  EXPECT_EQ(folder.Count(), 1) << "no work file is left";

  const std::string older = NamedDocument(folder.Path("old.pdf"), "1.3", 4, 3, "");
  const std::string output = folder.Path("out.pdf");
  MergeDocuments(path, older, output);
  EXPECT_EQ(testing::ReadFile(output).substr(0, 8), "%PDF-1.6");
}

TEST(MergeDocuments, TheOnlyOutlineIsKeptAsItStands) {
  const testing::ScratchFolder folder;
  const std::string first = folder.Path("plain.pdf");
  testing::SimpleDocument(1).WriteTo(first);
  const std::string second = NamedDocument(folder.Path("b.pdf"), "1.4", 3, 4, "");
  const std::string output = folder.Path("out.pdf");
  MergeDocuments(first, second, output);
  ExpectSound(output);
  MergedFile merged(output);
  EXPECT_EQ(merged.TopLevelOutline(), (std::vector<OutlineItem>{{"One", 2}, {"Two", 1}}));
  // The catalog names the second input's own outline dictionary, whose first item follows it in number.
  const auto* reference = merged.Catalog()->As<objects::ZosDict>()->Get("Outlines")->As<objects::ZosRef>();
  ASSERT_NE(reference, nullptr);
  const auto root = merged.Doc().GetObject(reference->Number());
  const auto* firstItem = root->As<objects::ZosDict>()->Get("First")->As<objects::ZosRef>();
  ASSERT_NE(firstItem, nullptr);
  EXPECT_EQ(firstItem->Number(), reference->Number() + 1);
}

// Each node of the merged tree whose Count is not the number of pages under it, by the path of Kids positions
// that leads to it from the root ("" for the root), with what it claims and what it holds.
std::vector<std::string> MiscountedNodes(MergedFile& merged) {
  objects::ZosDoc& doc = merged.Doc();
  std::vector<std::string> found;
  const auto count = [&](const auto& self, const objects::ZosObjPtr& node, const std::string& path) -> std::int64_t {
    if (objects::ClassifyPageNode(doc, node) == objects::ZosPageNodeKind::kPage) return 1;
    const objects::ZosObjPtr kids = doc.Get(node, "Kids");
    std::int64_t pages = 0;
    for (std::size_t i = 0; i < kids->As<objects::ZosArray>()->GetCount(); ++i) {
      pages += self(self, doc.Resolve(kids, kids->As<objects::ZosArray>()->Get(i)), path + "/" + std::to_string(i));
    }
    const auto* claimed = doc.Get(node, "Count")->As<objects::ZosInteger>();
    if (!claimed || claimed->Value() != pages) {
      found.push_back(path + ": " + (claimed ? std::to_string(claimed->Value()) : "none") + " for " +
                      std::to_string(pages));
    }
    return pages;
  };
  count(count, doc.Get(merged.Catalog(), "Pages"), "");
  return found;
}

// A Count can claim any number; every node that the merge writes, the joined root and each document's own
// root and subtrees, counts the pages that stand under it, whichever place the document takes.
TEST(MergeDocuments, CountsThePagesThatTheTreesHold) {
  const testing::ScratchFolder folder;
  // The merged file holds that many pages, and every node of its tree counts those under it.
  const auto expectCounted = [](const std::string& path, std::size_t pages, const char* count) {
    ExpectSound(path);
    MergedFile merged(path);
    EXPECT_EQ(merged.PageCount(), pages) << count;
    EXPECT_EQ(MiscountedNodes(merged), std::vector<std::string>{}) << count;
  };
  const std::string input = folder.Path("claims.pdf");
  const std::string output = folder.Path("out.pdf");
  const std::string batch = folder.Path("batch.pdf");
  for (const char* count : {"9999999999", "5", "3"}) {
    testing::PdfBuilder pdf;
    pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
    pdf.Add(std::string("<< /Type /Pages /Kids [3 0 R 4 0 R] /Count ") + count + " >>");
    pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
    pdf.Add(std::string("<< /Type /Pages /Parent 2 0 R /Kids [5 0 R 6 0 R] /Count ") + count + " >>");
    pdf.Add("<< /Type /Page /Parent 4 0 R /MediaBox [0 0 200 200] >>");
    pdf.Add("<< /Type /Page /Parent 4 0 R /MediaBox [0 0 200 200] >>");
    pdf.WriteTo(input);
    MergeDocuments(input, input, output);
    expectCounted(output, 6, count);
    MergeBatchBody({input, input, input}, batch);
    expectCounted(batch, 9, count);
  }
  // A tree that holds no page adds none, whatever it claims: any Count but 0, in a batch one above 0.
  for (const char* count : {"1", "-1"}) {
    testing::PdfBuilder pdf;
    pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
    pdf.Add(std::string("<< /Type /Pages /Kids [] /Count ") + count + " >>");
    const std::string none = folder.Path("none.pdf");
    pdf.WriteTo(none);
    MergeDocuments(none, input, output);
    expectCounted(output, 3, count);
    const prcResult code = testing::CodeOf([&] { MergeBatchBody({input, none, input}, batch); });
    if (count[0] == '-') {
      EXPECT_EQ(code, prcResult::kInvalidFileFormat);
      continue;
    }
    ASSERT_EQ(code, prcResult::kSuccess);
    expectCounted(batch, 6, count);
  }
}

// The first document keeps its numbers, and what it names without defining keeps meaning null: no object of the
// later documents, nor of the merge, takes such a number.
TEST(MergeDocuments, TakesNoNumberThatTheFirstInputNamesWithoutDefiningIt) {
  if (!testing::HaveProgram("qpdf")) GTEST_SKIP() << "qpdf judges the output";
  const testing::ScratchFolder folder;
  // Numbers that the merge reads: in the trailer, in the page, in a field; 28 among those that a later document's
  // objects would take.
  testing::PdfBuilder pdf = testing::SimpleDocument(1);
  pdf.Set(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] >> >>");
  pdf.Set(3,
          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Font << /F1 22 0 R >> >> "
          "/Annots [23 0 R 28 0 R] >>");
  pdf.Add("<< /FT /Tx /T (a) /V 24 0 R >>");
  while (pdf.Add("<< >>") < 20) {
  }
  const std::string first = folder.Path("first.pdf");
  pdf.WriteTo(first, "/Root 1 0 R /Info 21 0 R");
  const std::string other = NamedDocument(folder.Path("other.pdf"), "1.4", 4, 3, "");
  const std::string output = folder.Path("out.pdf");
  constexpr std::array kNamed = {21, 22, 23, 24, 28};
  MergeDocuments(first, other, output);
  EXPECT_EQ(testing::UndefinedNamesFaults(output, kNamed), "");
  MergeBatchBody({first, other, other}, output);
  EXPECT_EQ(testing::UndefinedNamesFaults(output, kNamed), "");
}

// A copy of every object that the second document's table lists leaves out one that cannot be read where
// nothing reaches it from the trailer; one that the document reaches fails the merge.
TEST(MergeDocuments, LeavesOutAnObjectThatCannotBeReadOnlyWhereNothingReachesIt) {
  const testing::ScratchFolder folder;
  const std::string output = folder.Path("out.pdf");
  const std::string good = NamedDocument(folder.Path("good.pdf"), "1.4", 4, 3, "");
  // The cross-reference stream (8) lists itself where the catalog stands; 7 is referenced by nothing. The
  // first document is copied as it stands, so that only a later one is left without what cannot be read.
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> misplaced;
    bool first;                // the input is the first document too
    std::size_t unreferenced;  // the copies of object 7 in the output
  } cases[] = {
      {"the stream", {}, false, 1},
      {"the stream, merged with itself", {}, true, 2},
      {"an object that nothing reaches", {{7, 2}}, false, 0},
  };
  for (const auto& c : cases) {
    const std::string input = testing::MisplacedXrefStream(folder, c.misplaced);
    MergeDocuments(c.first ? input : good, input, output);
    ExpectSound(output);
    EXPECT_EQ(MergedFile(output).PageCount(), c.first ? 2u : 3u) << c.name;
    const std::string text = testing::ReadFile(output);
    const auto occurrences = [&](std::string_view word) {
      std::size_t found = 0;
      for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++found;
      return found;
    };
    EXPECT_EQ(occurrences("/Unreferenced"), c.unreferenced) << c.name;
    EXPECT_EQ(occurrences("/XRef"), c.first ? 1u : 0u) << c.name;
  }
  testing::WriteFile(output, "earlier");
  const std::string reached = testing::MisplacedXrefStream(folder, {{7, 2}, {5, 2}});
  EXPECT_EQ(testing::CodeOf([&] { MergeDocuments(good, reached, output); }), prcResult::kInvalidFileFormat);
  EXPECT_EQ(testing::CodeOf([&] { MergeBatchBody({good, good, reached}, output); }), prcResult::kInvalidFileFormat);
  EXPECT_EQ(testing::ReadFile(output), "earlier");
}

TEST(MergeDocuments, RefusesAnInputItCannotJoinAndLeavesTheOutputAsItWas) {
  const testing::ScratchFolder folder;
  const std::string good = NamedDocument(folder.Path("good.pdf"), "1.4", 4, 3, "");
  const std::string unknownKey(64, '7');
  const struct {
    const char* name;
    std::string catalog;
    std::string pages;
    std::string trailer;
    prcResult code;
  } cases[] = {
      {"encrypted", "/Pages 2 0 R", "/Kids [3 0 R] /Count 1",
       "/Root 1 0 R /Encrypt << /Filter /Standard /V 1 /R 2 /P -4 /O <" + unknownKey + "> /U <" + unknownKey +
           "> >> /ID [<00112233445566778899aabbccddeeff> <00112233445566778899aabbccddeeff>]",
       prcResult::kEncrypted},
      {"no pages", "/Pages 2 0 R", "/Kids [] /Count 0", "/Root 1 0 R", prcResult::kInvalidFileFormat},
      {"a Count of 0", "/Pages 2 0 R", "/Kids [3 0 R] /Count 0", "/Root 1 0 R", prcResult::kInvalidFileFormat},
      {"no page tree", "", "/Kids [3 0 R] /Count 1", "/Root 1 0 R", prcResult::kInvalidFileFormat},
      {"direct page tree", "/Pages << /Type /Pages /Kids [3 0 R] /Count 1 >>", "", "/Root 1 0 R",
       prcResult::kInvalidFileFormat},
  };
  for (const auto& bad : cases) {
    testing::PdfBuilder pdf;
    pdf.Add("<< /Type /Catalog " + bad.catalog + " >>");
    pdf.Add("<< /Type /Pages " + bad.pages + " >>");
    pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
    const std::string input = folder.Path("bad.pdf");
    pdf.WriteTo(input, bad.trailer);
    const std::string output = folder.Path("out.pdf");
    testing::WriteFile(output, "earlier");
    for (const auto& [one, two] : {std::pair{good, input}, std::pair{input, good}}) {
      try {
        MergeDocuments(one, two, output);
        ADD_FAILURE() << bad.name;
      } catch (const CPDFProcException& failure) {
        EXPECT_EQ(failure.GetErrorCode(), bad.code) << bad.name;
      }
      EXPECT_EQ(testing::ReadFile(output), "earlier") << bad.name;
      EXPECT_EQ(folder.Count(), 3) << bad.name << ": a work file is left";
    }
  }
}

}  // namespace
}  // namespace zel::pivra::processor
