#include <gtest/gtest.h>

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
  file.Object(2, "<</Type/Pages/Kids[3 0 R 4 0 R 2 0 R]/Count 9/MediaBox[0 0 612 792]>>");
  file.Object(3, "<</Type/Page/Parent 2 0 R/Resources 8 0 R/UserUnit 2.7>>");
  file.Object(4, "<</Type/Pages/Parent 2 0 R/Kids[5 0 R 6 0 R 7 0 R]/Rotate 90>>");
  file.Object(5, "<</Type/Page/Parent 4 0 R>>");
  file.Object(6, "<</Type/Other/Parent 4 0 R>>");
  file.Object(7, "<</Type/Page/Parent 4 0 R>>");
  file.Object(8, "<</Font<<>>>>");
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

// Without a catalog, Pages and Kids of their kinds a document has no pages that can be read, as it has none
// when they are missing.
TEST(ZosDocIndex, ACatalogPagesOrKidsOfTheWrongKindMakeTheFileUnreadable) {
  struct Case {
    std::string catalog, pages;
  };
  const Case cases[] = {
      {"[1 0 R]", "<</Type/Pages/Kids[]/Count 0>>"},
      {"<</Type/Catalog/Pages 2 0 R>>", "[3 0 R]"},
      {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids<<>>/Count 0>>"},
      {"<</Type/Catalog>>", "<</Type/Pages/Kids[]/Count 0>>"},
      {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Count 0>>"},
  };
  for (const Case& c : cases) {
    FileText file("%PDF-1.4\n");
    file.Object(1, c.catalog);
    file.Object(2, c.pages);
    const auto xref = file.Table({1, 2}, "<</Size 3/Root 1 0 R>>");
    file.End(xref);
    EXPECT_THROW(ZosDocIndex::Open(file.Save("kinds.pdf"), ""), ZosDoc::InvalidPDFFile) << c.catalog << " " << c.pages;
  }
}

TEST(ZosHandle, AnswersWithoutThrowingForOtherKinds) {
  const auto index = ZosDocIndex::Open(IndexedFile(), "");
  const ZosHandle page = ZosHandle::Page(index, 0);
  EXPECT_EQ(page.Value("Resources").Type(), ZosObjType::kDict);
  EXPECT_EQ(page.Value("Missing").Type(), ZosObjType::kNone);
  EXPECT_EQ(page.Value("UserUnit").Integer(), 2);
  EXPECT_EQ(page.Value("Type").Number(), 0.0);
  EXPECT_EQ(page.Element(0).Type(), ZosObjType::kNone);
  EXPECT_EQ(ZosHandle().Value("x").Type(), ZosObjType::kNone);
  EXPECT_EQ(FindInheritedValue(ZosHandle::Page(index, 2), "Rotate").Integer(), 90);
  EXPECT_EQ(FindInheritedValue(page, "MediaBox").ElementCount(), 4u);
}

TEST(ZosHandle, KnowsTheSameObjectByItsIdentity) {
  const auto index = ZosDocIndex::Open(IndexedFile(), "");
  const ZosHandle first = ZosHandle::Page(index, 0);
  const ZosHandle viaParent = first.Value("Parent").Value("Kids").Element(0);
  EXPECT_TRUE(ZosIsSameObject(first, viaParent));
  EXPECT_FALSE(ZosIsSameObject(first, ZosHandle::Page(index, 1)));
  EXPECT_FALSE(ZosIsSameObject(first, ZosHandle()));
  EXPECT_TRUE(ZosIsSameObject(ZosHandle(), ZosHandle()));
}

}  // namespace
}  // namespace zel::pivra::objects
