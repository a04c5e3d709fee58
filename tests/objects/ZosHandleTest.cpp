/*
 * Writes small PDF files to disk, opens them through ZosDocIndex and checks what the index and the
 * handles made from it report. IndexedFile builds one deliberately irregular document that three
 * of the tests share, so changing an object there shifts the page numbers, destinations and
 * inherited values they expect. The table of malformed files builds its own documents instead,
 * because opening them has to throw. Handles are made from the index plus a page number or an
 * object, and are then followed from value to value.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "objects/FileText.h"
#include "objects/ZosHandle.h"

namespace zel::pivra::objects {
namespace {

using testing::FileText;

// Two levels of page tree with a loop back to the root, resources by reference, and a name tree of
// destinations whose root has only Kids.
std::string IndexedFile() {
  FileText file("%PDF-1.4\n");
  file.Object(1, "<</Type/Catalog/Pages 2 0 R/Names<</Dests 9 0 R>>>>");
  // Count claims 9 although only three pages can be reached, so the expected page total has to
  // come from walking Kids. The last kid is this node itself, and a walk that did not remember
  // visited nodes would never end.
  file.Object(2, "<</Type/Pages/Kids[3 0 R 4 0 R 2 0 R]/Count 9/MediaBox[0 0 612 792]>>");
  file.Object(3, "<</Type/Page/Parent 2 0 R/Resources 8 0 R/UserUnit 2.7>>");
  file.Object(4, "<</Type/Pages/Parent 2 0 R/Kids[5 0 R 6 0 R 7 0 R]/Rotate 90>>");
  file.Object(5, "<</Type/Page/Parent 4 0 R>>");
  // Neither a page nor a page tree node: it is passed over without an error, which makes the page
  // order 3, 5, 7.
  file.Object(6, "<</Type/Other/Parent 4 0 R>>");
  file.Object(7, "<</Type/Page/Parent 4 0 R>>");
  file.Object(8, "<</Font<<>>>>");
  // Node 10 is listed twice but its names count once: a, b and c make three destinations, not
  // five.
  file.Object(9, "<</Kids[10 0 R 11 0 R 10 0 R]>>");
  file.Object(10, "<</Names[(a)[3 0 R /Fit](b)[5 0 R /Fit]]>>");
  file.Object(11, "<</Names[(c)[7 0 R /Fit]]>>");
  const auto xref = file.Table({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "<</Size 12/Root 1 0 R>>");
  file.End(xref);
  return file.Save("indexed.pdf");
}

TEST(ZosDocIndex, ListsPagesAndDestinationsInOrder) {
  const auto index = ZosDocIndex::Open(IndexedFile(), "");
  ASSERT_EQ(index->Pages().size(), 3u);
  EXPECT_EQ(index->Pages()[1].number, 5u);
  ASSERT_EQ(index->GetDestCount(), 3u);
  const ZosHandle name(index, index->Destinations()[2].name);
  EXPECT_EQ(name.StringData(), "c");
}

// A catalog, Pages, Kids or kid of the wrong kind is a structure of the wrong kind, which the index's readers
// report as a general fault; a missing Pages or Kids leaves a file without pages, which cannot be read.
TEST(ZosDocIndex, ACatalogPagesKidsOrKidOfTheWrongKindIsAGeneralFault) {
  struct Case {
    std::string catalog, pages, kid;
    bool general;  // else the file is unreadable
  };
  const Case cases[] = {
      {"[1 0 R]", "<</Type/Pages/Kids[]/Count 0>>", "", true},
      {"<</Type/Catalog/Pages 2 0 R>>", "[3 0 R]", "", true},
      {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids<<>>/Count 0>>", "", true},
      {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>", "[2 0 R]", true},
      {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>", "<</Type 7/Parent 2 0 R>>", true},
      {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>", "<</Type/Pages/Kids 7>>", true},
      {"<</Type/Catalog>>", "<</Type/Pages/Kids[]/Count 0>>", "", false},
      {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Count 0>>", "", false},
  };
  for (const Case& c : cases) {
    FileText file("%PDF-1.4\n");
    file.Object(1, c.catalog);
    file.Object(2, c.pages);
    if (!c.kid.empty()) file.Object(3, c.kid);
    // Without a kid, object 3 is never written, so the table and Size must stop at object 2.
    const auto xref =
        c.kid.empty() ? file.Table({1, 2}, "<</Size 3/Root 1 0 R>>") : file.Table({1, 2, 3}, "<</Size 4/Root 1 0 R>>");
    file.End(xref);
    const std::string path = file.Save("kinds.pdf");
    if (c.general) {
      EXPECT_THROW(ZosDocIndex::Open(path, ""), std::bad_cast) << c.catalog << " " << c.pages << " " << c.kid;
    } else {
      EXPECT_THROW(ZosDocIndex::Open(path, ""), ZosDoc::InvalidPDFFile) << c.catalog << " " << c.pages;
    }
  }
}

TEST(ZosHandle, AnswersWithoutThrowingForOtherKinds) {
  const auto index = ZosDocIndex::Open(IndexedFile(), "");
  const ZosHandle page = ZosHandle::Page(index, 0);
  EXPECT_EQ(page.Value("Resources").Type(), ZosObjType::kDict);
  EXPECT_EQ(page.Value("Missing").Type(), ZosObjType::kNone);
  // The real 2.7 is cut to 2, not rounded to 3.
  EXPECT_EQ(page.Value("UserUnit").Integer(), 2);
  EXPECT_EQ(page.Value("Type").Number(), 0.0);
  // A page is a dictionary, so asking it for an element by position gives an empty handle.
  EXPECT_EQ(page.Element(0).Type(), ZosObjType::kNone);
  EXPECT_EQ(ZosHandle().Value("x").Type(), ZosObjType::kNone);
  // Page index 2 is object 7, which has no Rotate of its own; the 90 comes from its parent, object
  // 4.
  EXPECT_EQ(FindInheritedValue(ZosHandle::Page(index, 2), "Rotate").Integer(), 90);
  EXPECT_EQ(FindInheritedValue(page, "MediaBox").ElementCount(), 4u);
}

TEST(ZosHandle, KnowsTheSameObjectByItsIdentity) {
  const auto index = ZosDocIndex::Open(IndexedFile(), "");
  const ZosHandle first = ZosHandle::Page(index, 0);
  // Goes from object 3 up to object 2 and back down to its first kid, reaching the same object by
  // another route.
  const ZosHandle viaParent = first.Value("Parent").Value("Kids").Element(0);
  EXPECT_TRUE(ZosIsSameObject(first, viaParent));
  EXPECT_FALSE(ZosIsSameObject(first, ZosHandle::Page(index, 1)));
  EXPECT_FALSE(ZosIsSameObject(first, ZosHandle()));
  EXPECT_TRUE(ZosIsSameObject(ZosHandle(), ZosHandle()));
}

}  // namespace
}  // namespace zel::pivra::objects
