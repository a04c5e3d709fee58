/*
 * Splits a three-page document into two files with SplitBody and checks both what a reader sees
 * and what is stored. PageCount follows the page tree, while StoredPages goes through the object
 * numbers, and the difference between them tells a plain split from an optimised one. The failure
 * test puts known text into both outputs first, so that a refused or half-finished split shows up
 * as a changed file.
 */
#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>

#include "objects/ZosDoc.h"
#include "processor/assembly/Split.h"
#include "processor/pages/PageTree.h"
#include "processor/rewriting/Judges.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::processor {
namespace {

std::size_t PageCount(const std::string& path) {
  objects::ZosDoc doc(path, "");
  return CollectPageList(doc).size();
}

// Every page object the file holds, reachable or not.
std::size_t StoredPages(const std::string& path) {
  objects::ZosDoc doc(path, "");
  std::size_t pages = 0;
  // Object 0 is the head of the free list, and GetSize is one more than the highest object number.
  for (std::uint32_t number = 1; number < doc.GetSize(); ++number) {
    const objects::ZosObjPtr type = doc.Get(doc.GetObject(number), "Type");
    // The comparison is exact, so the tree's own node of type Pages is not counted. Objects
    // without a Type are passed over by the null test.
    if (type && type->Is<objects::ZosName>() && type->As<objects::ZosName>()->Value() == "Page") ++pages;
  }
  return pages;
}

std::string ThreePages(const testing::ScratchFolder& folder) {
  const std::string path = folder.Path("in.pdf");
  testing::SimpleDocument(3).WriteTo(path);
  return path;
}

TEST(Split, EachPartHoldsItsPages) {
  const testing::ScratchFolder folder;
  const std::string input = ThreePages(folder);
  const std::string head = folder.Path("head.pdf");
  const std::string tail = folder.Path("tail.pdf");
  for (const SplitParts parts : {SplitParts::kAsWritten, SplitParts::kOptimized}) {
    // The split position is the number of pages in the first part: 1 of 3 leaves 2 for the tail.
    // The second round writes over the files of the first.
    SplitBody(input, head, tail, 1, parts);
    EXPECT_EQ(PageCount(head), 1u);
    EXPECT_EQ(PageCount(tail), 2u);
    // The other part's pages stay in the file until it is optimised.
    const bool optimized = parts == SplitParts::kOptimized;
    EXPECT_EQ(StoredPages(head), optimized ? 1u : 3u);
    EXPECT_EQ(StoredPages(tail), optimized ? 2u : 3u);
    if (testing::HaveProgram("qpdf")) {
      EXPECT_EQ(testing::QpdfComplaints(head), "");
      EXPECT_EQ(testing::QpdfComplaints(tail), "");
    }
  }

  // Only the second part, made from the input that it replaces.
  SplitBody(input, "", input, 2, SplitParts::kAsWritten);
  // The input had three pages, and a split at 2 leaves the last one.
  EXPECT_EQ(PageCount(input), 1u);
  EXPECT_EQ(folder.Count(), 3);
}

TEST(Split, AFailureLeavesEveryFileAsItWas) {
  const testing::ScratchFolder folder;
  const std::string input = ThreePages(folder);
  const std::string head = folder.Path("head.pdf");
  const std::string tail = folder.Path("tail.pdf");
  struct Case {
    const char* what;
    std::string first;
    std::string second;
    std::int32_t page;
    prcResult code;
  };
  // Three pages can be split at 1 or 2, so 0, 3 and -1 are all refused. The same file under two
  // spellings must be recognised as one output, or the second part would overwrite the first.
  const Case refused[] = {
      {"at 0", head, tail, 0, prcResult::kInvalidParameter},
      {"at the page count", head, tail, 3, prcResult::kInvalidParameter},
      {"below 0", head, tail, -1, prcResult::kInvalidParameter},
      {"one file twice", head, folder.Root() + "/./head.pdf", 1, prcResult::kInvalidParameter},
      // The first part is complete when the second cannot be made: it does not replace its output.
      {"second part unwritable", head, folder.Path("missing/tail.pdf"), 1, prcResult::kOutputOpenFailed},
  };
  // The earlier texts are written anew for each case, so damage done by one cannot be mistaken for
  // that of another.
  for (const Case& refusal : refused) {
    testing::WriteFile(head, "earlier head");
    testing::WriteFile(tail, "earlier tail");
    try {
      SplitBody(input, refusal.first, refusal.second, refusal.page, SplitParts::kAsWritten);
      ADD_FAILURE() << refusal.what;
    } catch (const CPDFProcException& failure) {
      EXPECT_EQ(failure.GetErrorCode(), refusal.code) << refusal.what;
    }
    EXPECT_EQ(testing::ReadFile(head), "earlier head") << refusal.what;
    EXPECT_EQ(testing::ReadFile(tail), "earlier tail") << refusal.what;
    EXPECT_EQ(folder.Count(), 3) << refusal.what;
  }
}

}  // namespace
}  // namespace zel::pivra::processor
