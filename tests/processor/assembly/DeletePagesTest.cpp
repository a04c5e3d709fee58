#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>

#include <functional>

#include "objects/ZosDoc.h"
#include "objects/ZosModifier.h"
#include "processor/assembly/PageRemoval.h"
#include "processor/assembly/PageRemovalTree.h"
#include "processor/pages/PageTree.h"
#include "processor/rewriting/Judges.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::processor {
namespace {

using objects::ZosArray;
using objects::ZosDict;
using objects::ZosDoc;
using objects::ZosObjPtr;

// Four pages (objects 5, 6, 8 and 9) under two nodes that carry what their pages inherit, after a node
// without pages. Page 5 goes in the tests; everything that leads there, and a few things that merely look
// as if they did, are around it.
std::string Navigated(const testing::ScratchFolder& folder) {
  testing::PdfBuilder pdf;
  pdf.Add(
      "<< /Type /Catalog /Pages 2 0 R /Outlines 12 0 R /Dests 15 0 R /Names << /Dests 16 0 R >>"
      " /OpenAction [5 0 R /Fit] /StructTreeRoot 18 0 R >>");
  pdf.Add("<< /Type /Pages /Kids [3 0 R 4 0 R 7 0 R] /Count 4 /MediaBox [0 0 500 500] >>");
  pdf.Add("<< /Type /Pages /Parent 2 0 R /Kids [] /Count 0 >>");  // 3: no pages
  pdf.Add(
      "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R 6 0 R] /Count 2 /Rotate 90"
      " /Resources << /Font << /F1 11 0 R >> >> >>");
  pdf.Add("<< /Type /Page /Parent 4 0 R >>");                                                      // 5
  pdf.Add("<< /Type /Page /Parent 4 0 R /Annots [21 0 R 22 0 R 23 0 R 24 0 R 25 0 R 26 0 R] >>");  // 6
  pdf.Add("<< /Type /Pages /Parent 2 0 R /Kids [8 0 R 9 0 R] /Count 2 /CropBox [0 0 300 300] >>");
  pdf.Add("<< /Type /Page /Parent 7 0 R >>");  // 8
  pdf.Add("<< /Type /Page /Parent 7 0 R >>");  // 9
  pdf.Add("null");
  pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");  // 11
  pdf.Add("<< /First 13 0 R /Last 19 0 R /Count 3 >>");
  pdf.Add("<< /Title (To the first) /Parent 12 0 R /Next 14 0 R /Dest [5 0 R /Fit] >>");
  pdf.Add("<< /Title (By name) /Parent 12 0 R /Prev 13 0 R /Next 19 0 R /A << /S /GoTo /D (kept) >> >>");
  pdf.Add("<< /gone [5 0 R /Fit] /stays [6 0 R /Fit] >>");  // 15
  pdf.Add("<< /Kids [17 0 R] >>");
  pdf.Add("<< /Limits [(away) (kept)] /Names [(away) [5 0 R /XYZ 0 0 0] (kept) 20 0 R] >>");
  pdf.Add("<< /Type /StructTreeRoot >>");  // 18
  pdf.Add("<< /Title (Elsewhere) /Parent 12 0 R /Prev 14 0 R /A << /S /GoToR /F (other.pdf) /D [0 /Fit] >> >>");
  pdf.Add("<< /D [8 0 R /Fit] >>");                                                 // 20
  pdf.Add("<< /Type /Annot /Subtype /Link /Rect [0 0 9 9] /Dest [5 0 R /Fit] >>");  // 21
  pdf.Add("<< /Type /Annot /Subtype /Link /Rect [0 0 9 9] /A << /S /URI /URI (http://a.example/) >> >>");
  pdf.Add("<< /Type /Annot /Subtype /Link /Rect [0 0 9 9] /A << /S /GoToR /F (b.pdf) /D [0 /Fit] >> >>");
  pdf.Add("<< /Type /Annot /Subtype /Link /Rect [0 0 9 9] /Dest /gone >>");   // 24
  pdf.Add("<< /Type /Annot /Subtype /Link /Rect [0 0 9 9] /Dest /stays >>");  // 25
  pdf.Add("<< /Type /Annot /Subtype /Widget /Rect [0 0 9 9] /A << /S /GoTo /D [5 0 R /Fit] >> >>");
  const std::string path = folder.Path("in.pdf");
  pdf.WriteTo(path);
  return path;
}

std::vector<std::uint32_t> PageNumbers(ZosDoc& doc) {
  std::vector<std::uint32_t> numbers;
  for (const PageEntry& page : CollectPageList(doc)) numbers.push_back(page.number);
  return numbers;
}

std::vector<std::uint32_t> References(const ZosObjPtr& array) {
  std::vector<std::uint32_t> numbers;
  for (const auto& item : array->As<ZosArray>()->Items()) numbers.push_back(item->As<objects::ZosRef>()->Number());
  return numbers;
}

void ExpectSound(const std::string& path, int pages) {
  if (testing::HaveProgram("qpdf")) {
    EXPECT_EQ(testing::QpdfComplaints(path), "");
  }
  if (testing::HaveProgram("pdfinfo")) {
    const std::string report = testing::Output("pdfinfo '" + path + "'");
    const auto line = report.find("Pages:");
    ASSERT_NE(line, std::string::npos) << report;
    EXPECT_EQ(std::stoi(report.substr(line + 6)), pages);
  }
}

TEST(DeletePages, RemainingPagesKeepWhatTheyInheritAndWhatLedToThem) {
  const testing::ScratchFolder folder;
  const std::string input = Navigated(folder);
  struct Removal {
    void (*body)(const std::string&, const std::string&, std::uint32_t, std::uint32_t);
    std::uint32_t first;
    std::uint32_t last;
  };
  // Deleting the first page and extracting the other three give the same document.
  for (const Removal& removal : {Removal{DeletePagesBody, 0, 0}, Removal{ExtractPagesBody, 1, 3}}) {
    const std::string output = folder.Path("out.pdf");
    removal.body(input, output, removal.first, removal.last);
    ExpectSound(output, 3);
    ZosDoc doc(output, "");
    ASSERT_EQ(PageNumbers(doc), (std::vector<std::uint32_t>{6, 8, 9}));
    const ZosObjPtr first = doc.GetObject(6);
    EXPECT_EQ(GetPageRotate(doc, first), 90);
    EXPECT_TRUE(FindInheritedAttribute(doc, first, "Resources"));
    EXPECT_EQ(GetPageBox(doc, first).Width(), 500);
    EXPECT_EQ(GetPageBox(doc, doc.GetObject(8)).Width(), 300);
    EXPECT_EQ(References(doc.Get(doc.GetObject(2), "Kids")), (std::vector<std::uint32_t>{4, 7}));

    // Bookmarks stay, without a destination only where it led to the removed page.
    EXPECT_FALSE(doc.Get(doc.GetObject(13), "Dest"));
    EXPECT_TRUE(doc.Get(doc.GetObject(13), "Title"));
    EXPECT_TRUE(doc.Get(doc.GetObject(14), "A"));
    EXPECT_TRUE(doc.Get(doc.GetObject(19), "A"));
    // Links to it go; web links, links to other files and named links to remaining pages stay.
    EXPECT_EQ(References(doc.Get(first, "Annots")), (std::vector<std::uint32_t>{22, 23, 25, 26}));
    EXPECT_FALSE(doc.Get(doc.GetObject(26), "A"));
    // Named destinations to it go; a leaf's Limits follow what remains.
    EXPECT_FALSE(doc.Get(doc.GetObject(15), "gone"));
    EXPECT_TRUE(doc.Get(doc.GetObject(15), "stays"));
    const ZosObjPtr leaf = doc.GetObject(17);
    EXPECT_EQ(doc.Get(leaf, "Names")->As<ZosArray>()->GetCount(), 2u);
    EXPECT_EQ(objects::ToPdfText(*doc.Get(leaf, "Limits")), "[ (kept) (kept) ]");
    const ZosObjPtr catalog = doc.GetRoot();
    EXPECT_FALSE(doc.Get(catalog, "OpenAction"));
    EXPECT_FALSE(doc.Get(catalog, "StructTreeRoot"));
    EXPECT_TRUE(doc.Get(catalog, "Outlines") && doc.Get(catalog, "Names") && doc.Get(catalog, "Dests"));
  }
}

TEST(DeletePages, ANodeThatLosesEveryPageLeavesTheTree) {
  const testing::ScratchFolder folder;
  const std::string input = Navigated(folder);
  const std::string output = folder.Path("out.pdf");
  DeletePagesBody(input, output, 2, 3);
  ExpectSound(output, 2);
  ZosDoc doc(output, "");
  EXPECT_EQ(PageNumbers(doc), (std::vector<std::uint32_t>{5, 6}));
  EXPECT_EQ(References(doc.Get(doc.GetObject(2), "Kids")), (std::vector<std::uint32_t>{4}));
  EXPECT_EQ(doc.Get(doc.GetObject(2), "Count")->As<objects::ZosInteger>()->Value(), 2);
  // The name that led to a removed page no longer leads anywhere, nor does the bookmark that used it.
  EXPECT_FALSE(doc.Get(doc.GetObject(14), "A"));
  EXPECT_EQ(objects::ToPdfText(*doc.Get(doc.GetObject(17), "Limits")), "[ (away) (away) ]");
}

// The model of the tree takes each page where the page list found it, and reads none of them again: in a
// document larger than the parsed-object cache that would parse every page twice. Page 4 cannot be read.
TEST(PageTreeModel, TakesTheListedPagesWithoutReadingThemAgain) {
  const testing::ScratchFolder folder;
  testing::PdfBuilder pdf;
  pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add("<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>");
  pdf.Add("<< /Type /Page /Parent 2 0 R >>");
  pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [ 0 0");
  const std::string input = folder.Path("in.pdf");
  pdf.WriteTo(input);
  ZosDoc doc(input, "");
  EXPECT_NO_THROW(PageTreeModel(doc, {3, 4}));
}

TEST(DeletePages, OutlineItemsHeldInsideOthersAreJudgedWithTheirHolders) {
  // The outline stands in the catalog, which loses its OpenAction too; the first item holds its child
  // and its next sibling directly, and the child of that sibling is an item of its own again. Items are
  // written as soon as they are judged, so a holder must wait for what it holds.
  const testing::ScratchFolder folder;
  testing::PdfBuilder pdf;
  pdf.Add("<< /Type /Catalog /Pages 2 0 R /OpenAction [3 0 R /Fit] /Outlines << /First 5 0 R /Count 4 >> >>");
  pdf.Add("<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 500 500] >>");
  pdf.Add("<< /Type /Page /Parent 2 0 R >>");  // 3
  pdf.Add("<< /Type /Page /Parent 2 0 R >>");  // 4
  pdf.Add(
      "<< /Title (Held) /Dest [3 0 R /Fit] /First << /Title (Child) /Dest [3 0 R /Fit] >>"
      " /Next << /Title (Sibling) /Dest [4 0 R /Fit] /First 6 0 R >> >>");  // 5
  pdf.Add("<< /Title (Own) /Dest [3 0 R /Fit] >>");                         // 6
  const std::string input = folder.Path("in.pdf");
  pdf.WriteTo(input);
  const std::string output = folder.Path("out.pdf");
  DeletePagesBody(input, output, 0, 0);
  ExpectSound(output, 1);
  ZosDoc doc(output, "");
  const ZosObjPtr catalog = doc.GetRoot();
  EXPECT_FALSE(doc.Get(catalog, "OpenAction"));
  const ZosObjPtr held = doc.Get(doc.Get(catalog, "Outlines"), "First");
  EXPECT_FALSE(doc.Get(held, "Dest"));
  EXPECT_FALSE(doc.Get(doc.Get(held, "First"), "Dest"));
  const ZosObjPtr sibling = doc.Get(held, "Next");
  EXPECT_TRUE(doc.Get(sibling, "Dest"));
  EXPECT_FALSE(doc.Get(doc.GetObject(6), "Dest"));
  EXPECT_TRUE(doc.Get(doc.GetObject(6), "Title"));
}

TEST(ExtractPages, TheWholeDocumentRevisesNoPageTreeNode) {
  const testing::ScratchFolder folder;
  const std::string input = Navigated(folder);
  const std::string output = folder.Path("out.pdf");
  ExtractPagesBody(input, output, 0, 3);
  ExpectSound(output, 4);
  const std::string update = testing::ReadFile(output).substr(testing::ReadFile(input).size());
  EXPECT_EQ(update.find("/Kids"), std::string::npos);
  // The structure tree goes all the same, while the open action still leads to a page.
  ZosDoc doc(output, "");
  EXPECT_FALSE(doc.Get(doc.GetRoot(), "StructTreeRoot"));
  EXPECT_TRUE(doc.Get(doc.GetRoot(), "OpenAction"));
}

TEST(DeletePages, RefusalsLeaveTheEarlierOutput) {
  const testing::ScratchFolder folder;
  const std::string input = Navigated(folder);
  const std::string single = folder.Path("single.pdf");
  testing::SimpleDocument(1).WriteTo(single);
  // A page-tree root without Kids holds no pages to count, and is refused as a file.
  const std::string treeless = folder.Path("treeless.pdf");
  testing::PdfBuilder pdf;
  pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add("<< /Type /Pages /Count 1 >>");
  pdf.WriteTo(treeless);
  const std::string output = folder.Path("out.pdf");
  struct Case {
    const char* what;
    std::function<void()> call;
    prcResult code = prcResult::kInvalidParameter;
  };
  const Case refused[] = {
      {"every page", [&] { DeletePagesBody(input, output, 0, 3); }},
      {"the only page", [&] { DeletePagesBody(single, output, 0, 0); }},
      {"first above last", [&] { DeletePagesBody(input, output, 2, 1); }},
      {"past the end", [&] { DeletePagesBody(input, output, 3, 4); }},
      {"extract past the end", [&] { ExtractPagesBody(input, output, 0, 4); }},
      {"extract first above last", [&] { ExtractPagesBody(input, output, 1, 0); }},
      {"no Kids", [&] { DeletePagesBody(treeless, output, 0, 0); }, prcResult::kInvalidFileFormat},
      {"extract without Kids", [&] { ExtractPagesBody(treeless, output, 0, 0); }, prcResult::kInvalidFileFormat},
  };
  for (const Case& refusal : refused) {
    testing::WriteFile(output, "earlier");
    try {
      refusal.call();
      ADD_FAILURE() << refusal.what;
    } catch (const CPDFProcException& failure) {
      EXPECT_EQ(failure.GetErrorCode(), refusal.code) << refusal.what;
    }
    EXPECT_EQ(testing::ReadFile(output), "earlier") << refusal.what;
    EXPECT_EQ(folder.Count(), 4) << refusal.what;
  }
}

}  // namespace
}  // namespace zel::pivra::processor
