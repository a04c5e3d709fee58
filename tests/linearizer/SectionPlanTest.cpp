#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "linearizer/Linearizer.h"
#include "linearizer/SourceDocument.h"
#include "objects/ZosDoc.h"
#include "processor/rewriting/Rewrites.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::processor {
namespace {

using testing::PdfBuilder;
using testing::Stream;

ObjectList Listed(const ObjectGroups& groups, std::size_t group) {
  const std::span<const std::uint32_t> numbers = groups.Numbers(group);
  return {numbers.begin(), numbers.end()};
}

// The figure that the group keeps with the number; fails when the group does not hold it.
unsigned FigureOf(const ObjectGroups& groups, std::size_t group, std::uint32_t number) {
  const std::span<const std::uint32_t> numbers = groups.Numbers(group);
  const auto found = std::ranges::find(numbers, number);
  EXPECT_NE(found, numbers.end()) << number;
  return found == numbers.end() ? 0 : groups.Figures(group)[found - numbers.begin()];
}

// Page 1 draws from three content streams: the first names no resource, the second the font F1 (whose
// descriptor embeds a font file), the third an image with a soft mask. Pages 2 and 3 share a font; page 3
// uses page 1's font too; page 2 names the information dictionary.
std::string ThreePages(const testing::ScratchFolder& folder) {
  PdfBuilder pdf;
  pdf.Add("<</Type/Catalog/Pages 2 0 R>>");                                          // 1
  pdf.Add("<</Type/Pages/Kids[3 0 R 4 0 R 5 0 R]/Count 3/MediaBox[0 0 200 200]>>");  // 2
  pdf.Add(
      "<</Type/Page/Parent 2 0 R/Contents[6 0 R 7 0 R 8 0 R]"  // 3
      "/Resources<</Font<</F1 9 0 R>>/XObject<</Im 12 0 R>>>>>>");
  pdf.Add("<</Type/Page/Parent 2 0 R/Contents 14 0 R/Resources<</Font<</F2 15 0 R>>>>/Note 16 0 R>>");  // 4
  pdf.Add("<</Type/Page/Parent 2 0 R/Contents 17 0 R/Resources<</Font<</F1 9 0 R/F2 15 0 R>>>>>>");     // 5
  pdf.Add(Stream("q Q"));                                                                               // 6
  pdf.Add(Stream("BT /F1 9 Tf (b) Tj ET"));                                                             // 7
  pdf.Add(Stream("/Im Do"));                                                                            // 8
  pdf.Add("<</Type/Font/Subtype/TrueType/BaseFont/Sans/FontDescriptor 10 0 R>>");                       // 9
  pdf.Add("<</Type/FontDescriptor/FontName/Sans/FontFile2 11 0 R>>");                                   // 10
  pdf.Add(Stream("font program"));                                                                      // 11
  const std::string image = "/Type/XObject/Subtype/Image/Width 1/Height 1/ColorSpace/DeviceGray/BitsPerComponent 8";
  pdf.Add(Stream("\x80", image + "/SMask 13 0 R"));              // 12
  pdf.Add(Stream("\xff", image));                                // 13
  pdf.Add(Stream("BT /F2 9 Tf (two) Tj ET"));                    // 14
  pdf.Add("<</Type/Font/Subtype/Type1/BaseFont/Courier>>");      // 15
  pdf.Add("<</Title(Three)>>");                                  // 16
  pdf.Add(Stream("BT /F2 9 Tf (three) Tj /F1 9 Tf (3) Tj ET"));  // 17
  const std::string path = folder.Path("three.pdf");
  pdf.WriteTo(path, "/Root 1 0 R/Info 16 0 R");
  return path;
}

TEST(SectionPlan, OrdersPagesAndSharesWhatSeveralPagesUse) {
  const testing::ScratchFolder folder;
  objects::ZosDoc doc(ThreePages(folder), "");
  SourceDocument source(doc);
  Linearizer linearizer(source);
  linearizer.Plan();

  // The stream that ends before F1 is needed comes first, then F1; the image follows what it uses, and the
  // embedded font file comes last.
  EXPECT_EQ(Listed(linearizer.pageObjects, 0), (ObjectList{3, 6, 9, 10, 7, 8, 13, 12, 11}));
  // Eighths of the 30 bytes of content before each is needed: F1's Tf ends at 14, the image's Do at 30.
  EXPECT_EQ(FigureOf(linearizer.pageObjects, 0, 9), 3u);
  EXPECT_EQ(FigureOf(linearizer.pageObjects, 0, 13), 8u);
  // The information is the document's, though page 2 names it.
  EXPECT_EQ(Listed(linearizer.pageObjects, 1), (ObjectList{4, 14}));
  EXPECT_EQ(linearizer.infoObjects, (ObjectList{16}));
  EXPECT_EQ(Listed(linearizer.pageObjects, 2), (ObjectList{5, 17}));
  // Courier, used by pages 2 and 3, is written once among the shared objects; F1 stays with the first page.
  EXPECT_EQ(linearizer.sharedObjects, (ObjectList{15}));
  EXPECT_EQ(Listed(linearizer.pageSharedRefs, 1), (ObjectList{15}));
  EXPECT_EQ(Listed(linearizer.pageSharedRefs, 2), (ObjectList{15, 9, 10, 11}));
  // Each use keeps its position on the page that makes it: page 3's F1 is set after 31 of its 41 bytes.
  EXPECT_EQ(FigureOf(linearizer.pageSharedRefs, 2, 9), 6u);

  // Pages after the first from 1, the shared objects, the page tree; then the information, the parameter
  // dictionary, the catalog and the first page, and the hint stream last.
  const auto number = [&](std::uint32_t old) { return linearizer.NewNumber(old); };
  EXPECT_EQ(number(4), 1u);
  EXPECT_EQ(number(5), 3u);
  EXPECT_EQ(number(15), 5u);
  EXPECT_EQ(number(2), 6u);
  EXPECT_EQ(number(16), 7u);
  EXPECT_EQ(linearizer.ParameterDictionaryNumber(), 8u);
  EXPECT_EQ(number(1), 9u);
  EXPECT_EQ(linearizer.FirstPageObjectNumber(), 10u);
  EXPECT_EQ(number(11), 18u);
  EXPECT_EQ(linearizer.HintStreamNumber(), 19u);
}

// What the encryption and the information dictionaries reach follows each of them in ascending order of number.
TEST(SectionPlan, ListsWhatTheEncryptionAndInformationDictionariesReachByNumber) {
  const testing::ScratchFolder folder;
  // An encryption dictionary as the library writes it, with entries of its own that name further objects. The file
  // has neither strings nor streams, whose objects read the same encrypted or not.
  const std::string plain = folder.Path("plain.pdf");
  testing::SimpleDocument(1).WriteTo(plain);
  const std::string encrypted = folder.Path("encrypted.pdf");
  EncryptDocument(plain, encrypted, {"", "owner", objects::EncryptionMode::k128Bit, {1, 1, 1, 1}});
  const std::string text = testing::ReadFile(encrypted);
  const std::size_t begin = text.find("\n4 0 obj\n") + 9;
  std::string encryption = text.substr(begin, text.find("\nendobj", begin) - begin);
  encryption.insert(encryption.rfind(">>"), "/Y 7 0 R /X 5 0 R\n");
  const std::size_t ids = text.find("/ID [");
  PdfBuilder pdf = testing::SimpleDocument(1);
  pdf.Add(encryption);               // 4
  pdf.Add("<</Z 6 0 R>>");           // 5
  pdf.Add("<</N 1>>");               // 6
  pdf.Add("<</N 2>>");               // 7
  pdf.Add("<</B 11 0 R/A 9 0 R>>");  // 8, the information
  pdf.Add("<</C 10 0 R>>");          // 9
  pdf.Add("<</N 3>>");               // 10
  pdf.Add("<</N 4>>");               // 11
  const std::string path = folder.Path("reached.pdf");
  pdf.WriteTo(path, "/Root 1 0 R/Info 8 0 R/Encrypt 4 0 R" + text.substr(ids, text.find(']', ids) + 1 - ids));
  objects::ZosDoc doc(path, "owner");
  ASSERT_TRUE(doc.GetDecryptor());
  SourceDocument source(doc);
  Linearizer linearizer(source);
  linearizer.Plan();

  EXPECT_EQ(linearizer.documentObjects, (ObjectList{4, 5, 6, 7}));
  EXPECT_EQ(linearizer.infoObjects, (ObjectList{8, 9, 10, 11}));
}

// Each page's bead names the document's one thread, which follows the catalog.
TEST(SectionPlan, GivesNoSharedEntryToDocumentLevelObjects) {
  const testing::ScratchFolder folder;
  PdfBuilder pdf;
  pdf.Add("<</Type/Catalog/Pages 2 0 R/Threads[5 0 R]>>");                     // 1
  pdf.Add("<</Type/Pages/Kids[3 0 R 4 0 R]/Count 2/MediaBox[0 0 200 200]>>");  // 2
  pdf.Add("<</Type/Page/Parent 2 0 R/B[6 0 R]>>");                             // 3
  pdf.Add("<</Type/Page/Parent 2 0 R/B[7 0 R]>>");                             // 4
  pdf.Add("<</Type/Thread/F 6 0 R>>");                                         // 5
  pdf.Add("<</Type/Bead/T 5 0 R/N 7 0 R/V 7 0 R/P 3 0 R/R[0 0 9 9]>>");        // 6
  pdf.Add("<</Type/Bead/T 5 0 R/N 6 0 R/V 6 0 R/P 4 0 R/R[0 0 9 9]>>");        // 7
  const std::string path = folder.Path("thread.pdf");
  pdf.WriteTo(path);
  objects::ZosDoc doc(path, "");
  SourceDocument source(doc);
  Linearizer linearizer(source);
  linearizer.Plan();

  EXPECT_EQ(linearizer.documentObjects, (ObjectList{5}));
  EXPECT_EQ(Listed(linearizer.pageObjects, 0), (ObjectList{3, 6, 7}));
  // The beads are the first page's and shared; the thread, ahead of the first page, has no entry to name.
  EXPECT_EQ(Listed(linearizer.pageObjects, 1), (ObjectList{4}));
  EXPECT_EQ(Listed(linearizer.pageSharedRefs, 1), (ObjectList{7, 6}));
}

}  // namespace
}  // namespace zel::pivra::processor
