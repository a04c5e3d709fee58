// A linearised file holds the objects that its catalog, information and encryption dictionaries reach as
// written, each once and nothing else, and its hint tables count the objects that stand in each page's range.
// Each document here is the smallest that once broke this: the planning walked an object in a form other than
// the one written, and so wrote what nothing referred to any more.
#include <gtest/gtest.h>

#include <string>

#include "linearizer/Fixtures.h"
#include "linearizer/HintDecoder.h"
#include "linearizer/LinearizeDocument.h"
#include "objects/ZosDoc.h"
#include "objects/ZosPageTree.h"
#include "processor/rewriting/Judges.h"
#include "support/PdfBuilder.h"

namespace zel::pivra::processor {
namespace {

using testing::PdfBuilder;
using testing::ScratchFolder;
using testing::Stream;

// The number of objects written from the offset on, up to the end.
std::uint64_t ObjectsBetween(const testing::LinearizedFile& file, std::uint64_t start, std::uint64_t end) {
  std::uint64_t count = 0;
  for (const auto& [number, offset] : file.offsets) count += offset >= start && offset < end ? 1 : 0;
  return count;
}

std::uint32_t WrittenObjectCount(const std::string& path) {
  std::uint32_t highest = 0;
  std::uint32_t count = 0;
  testing::ObjectsWrittenMoreThanOnce(testing::ReadFile(path), highest, count);
  return count;
}

// Linearises the document and judges the output; returns its path.
std::string ExpectSoundOutput(const ScratchFolder& folder, const PdfBuilder& pdf, std::string_view trailer) {
  const std::string input = folder.Path("in.pdf");
  const std::string output = folder.Path("out.pdf");
  pdf.WriteTo(input, trailer);
  LinearizeDocument(input, output, "");
  EXPECT_EQ(testing::UnreachedObjects(output), "") << "written, but referred to by nothing";
  std::uint32_t highest = 0;
  std::uint32_t count = 0;
  EXPECT_EQ(testing::ObjectsWrittenMoreThanOnce(testing::ReadFile(output), highest, count), "");
  EXPECT_EQ(highest, count);

  const testing::LinearizedFile file = testing::DecodeLinearizedFile(output);
  std::uint64_t location = file.firstPageLocation;
  for (std::size_t page = 0; page < file.pages.size(); ++page) {
    const std::uint64_t start = file.FileOffset(location);
    // The hint stream stands in no page's range: it follows the first page's cross-reference section.
    EXPECT_EQ(file.pages[page].objects, ObjectsBetween(file, start, start + file.pages[page].length)) << page;
    location += file.pages[page].length;
  }
  if (testing::HaveProgram("qpdf")) {
    EXPECT_EQ(testing::QpdfComplaints(output), "");
    EXPECT_EQ(testing::QpdfLinearizationComplaints(output), "");
  }
  return output;
}

// The page's own Resources replace those of the node, which the node then no longer holds either.
TEST(WrittenObjects, LeaveOutResourcesThatThePageOverrides) {
  PdfBuilder pdf;
  pdf.Add("<</Type/Catalog/Pages 2 0 R>>");                                               // 1
  pdf.Add("<</Type/Pages/Kids[3 0 R]/Count 1/MediaBox[0 0 200 200]/Resources 4 0 R>>");   // 2
  pdf.Add("<</Type/Page/Parent 2 0 R/Contents 5 0 R/Resources<</Font<</F1 6 0 R>>>>>>");  // 3
  pdf.Add("<</Font<</F1 7 0 R>>>>");                                                      // 4
  pdf.Add(Stream("BT /F1 9 Tf (a) Tj ET"));                                               // 5
  pdf.Add("<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>");                             // 6
  pdf.Add("<</Type/Font/Subtype/Type1/BaseFont/Times-Roman>>");                           // 7
  const ScratchFolder folder;
  const std::string output = ExpectSoundOutput(folder, pdf, "/Root 1 0 R");
  // The catalog, the node, the page, its content and its font; the parameter dictionary and the hint stream.
  EXPECT_EQ(WrittenObjectCount(output), 7u);
}

// Resources that the root gives by reference: the page refers to the same object, written once.
TEST(WrittenObjects, KeepInheritedResourcesAReference) {
  PdfBuilder pdf;
  pdf.Add("<</Type/Catalog/Pages 2 0 R>>");                                              // 1
  pdf.Add("<</Type/Pages/Kids[3 0 R]/Count 1/MediaBox[0 0 200 200]/Resources 4 0 R>>");  // 2
  pdf.Add("<</Type/Page/Parent 2 0 R/Contents 5 0 R>>");                                 // 3
  pdf.Add("<</Font<</F1 6 0 R>>>>");                                                     // 4
  pdf.Add(Stream("BT /F1 9 Tf (a) Tj ET"));                                              // 5
  pdf.Add("<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>");                            // 6
  const ScratchFolder folder;
  const std::string output = ExpectSoundOutput(folder, pdf, "/Root 1 0 R");
  objects::ZosDoc doc(output, "");
  const auto pages = objects::CollectPages(doc);
  ASSERT_EQ(pages.size(), 1u);
  const objects::ZosObj* resources = pages.front().dict->As<objects::ZosDict>()->Get("Resources");
  ASSERT_NE(resources, nullptr);
  EXPECT_TRUE(resources->Is<objects::ZosRef>());
  EXPECT_TRUE(doc.Get(doc.Get(pages.front().dict, "Resources"), "Font")->Is<objects::ZosDict>());
}

// Two pages under a middle node inherit what the root gives, two levels up; the information dictionary
// names the root too.
TEST(WrittenObjects, TakeWhatPagesInheritFromFurtherUp) {
  PdfBuilder pdf;
  pdf.Add("<</Type/Catalog/Pages 2 0 R>>");                                                           // 1
  pdf.Add("<</Type/Pages/Kids[3 0 R]/Count 2/MediaBox 9 0 R/Resources 4 0 R/Rotate 90>>");            // 2
  pdf.Add("<</Type/Pages/Parent 2 0 R/Kids[5 0 R 6 0 R]/Count 2/Resources<</Font<</F1 8 0 R>>>>>>");  // 3
  pdf.Add("<</Font<</F1 10 0 R>>>>");                                                                 // 4
  pdf.Add("<</Type/Page/Parent 3 0 R/Contents 7 0 R/Resources 4 0 R>>");                              // 5
  pdf.Add("<</Type/Page/Parent 3 0 R/Contents 7 0 R>>");                                              // 6
  pdf.Add(Stream("BT /F1 9 Tf (a) Tj ET"));                                                           // 7
  pdf.Add("<</Type/Font/Subtype/Type1/BaseFont/Courier>>");                                           // 8
  pdf.Add("[0 0 200 200]");                                                                           // 9
  pdf.Add("<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>");                                         // 10
  pdf.Add("<</Title(Inherited)/Tree 2 0 R>>");                                                        // 11
  const ScratchFolder folder;
  const std::string output = ExpectSoundOutput(folder, pdf, "/Root 1 0 R/Info 11 0 R");
  objects::ZosDoc doc(output, "");
  const auto pages = objects::CollectPages(doc);
  ASSERT_EQ(pages.size(), 2u);
  for (const auto& page : pages) {
    const auto* own = page.dict->As<objects::ZosDict>();
    EXPECT_TRUE(own->Has("MediaBox") && own->Has("Rotate") && own->Has("Resources"));
  }
}

// A stream whose Length, given by reference, is wrong is written with the length of its data, given
// directly; the object that held the false length goes. One that holds the right length stays.
TEST(WrittenObjects, LeaveOutAFalseLengthThatTheStreamNoLongerNames) {
  PdfBuilder pdf;
  pdf.Add("<</Type/Catalog/Pages 2 0 R>>");                                    // 1
  pdf.Add("<</Type/Pages/Kids[3 0 R]/Count 1/MediaBox[0 0 200 200]>>");        // 2
  pdf.Add("<</Type/Page/Parent 2 0 R/Contents[4 0 R 6 0 R]/Resources<<>>>>");  // 3
  pdf.Add("<</Length 5 0 R>>\nstream\nq Q\nendstream");                        // 4
  pdf.Add("999");                                                              // 5
  pdf.Add("<</Length 7 0 R>>\nstream\nq Q\nendstream");                        // 6
  pdf.Add("3");                                                                // 7
  const ScratchFolder folder;
  const std::string output = ExpectSoundOutput(folder, pdf, "/Root 1 0 R");
  EXPECT_EQ(WrittenObjectCount(output), 8u);
}

// A Count may claim any number; each node is written with the number of pages under it. A true Count given by
// reference keeps its object.
TEST(WrittenObjects, NodesCountThePagesThatTheyHold) {
  PdfBuilder pdf;
  pdf.Add("<</Type/Catalog/Pages 2 0 R>>");                                               // 1
  pdf.Add("<</Type/Pages/Kids[3 0 R 4 0 R 5 0 R]/Count 9999999999/MediaBox[0 0 9 9]>>");  // 2
  pdf.Add("<</Type/Page/Parent 2 0 R>>");                                                 // 3
  pdf.Add("<</Type/Pages/Parent 2 0 R/Kids[6 0 R 7 0 R]/Count 8 0 R>>");                  // 4
  pdf.Add("<</Type/Pages/Parent 2 0 R/Kids[9 0 R]/Count 10 0 R>>");                       // 5
  pdf.Add("<</Type/Page/Parent 4 0 R>>");                                                 // 6
  pdf.Add("<</Type/Page/Parent 4 0 R>>");                                                 // 7
  pdf.Add("7");                                                                           // 8
  pdf.Add("<</Type/Page/Parent 5 0 R>>");                                                 // 9
  pdf.Add("1");                                                                           // 10
  const ScratchFolder folder;
  const std::string output = ExpectSoundOutput(folder, pdf, "/Root 1 0 R");
  objects::ZosDoc doc(output, "");
  const auto root = doc.Get(doc.GetRoot(), "Pages");
  const auto kids = doc.Get(root, "Kids");
  std::vector<std::int64_t> counts{doc.Get(root, "Count")->As<objects::ZosInteger>()->Value()};
  for (std::size_t i = 1; i < 3; ++i) {
    const auto node = doc.Resolve(kids, kids->As<objects::ZosArray>()->Get(i));
    counts.push_back(doc.Get(node, "Count")->As<objects::ZosInteger>()->Value());
  }
  EXPECT_EQ(counts, (std::vector<std::int64_t>{4, 2, 1}));
  EXPECT_EQ(WrittenObjectCount(output), 11u) << "the true Count's object stays, the false one's goes";
}

}  // namespace
}  // namespace zel::pivra::processor
