/*
 * Runs the bookmark calls of CPDFProcessor on small PDFs built in a scratch folder, then opens the
 * results with ZosDoc and compares outline entries as text. Appending is checked for placement by
 * depth, for destinations and for refused positions; deleting is checked for what leaves the
 * catalog and what stays. Object numbers in the expected strings follow from the order in which
 * the builder receives objects: catalog 1, page tree 2, pages from 3, then whatever the test adds.
 * Tests build their own input, so they share no state.
 */
#include "marking/MarkingFixture.h"
#include "objects/ZosModifier.h"

namespace zel::pivra::testing {
namespace {

using objects::ZosDoc;
using processor::CPDFProcessor;
using processor::prcZoomType;

// A string comes back as its bare bytes, without parentheses or escapes, while other values come
// back in PDF syntax. A name therefore keeps its slash, as in "/UseOutlines", but the language
// reads just "en".
std::string Entry(ZosDoc& doc, const objects::ZosObjPtr& dict, std::string_view key) {
  const auto value = doc.Get(dict, key);
  if (!value) return "(none)";
  if (const auto* string = value->As<objects::ZosString>()) return string->Bytes();
  return objects::ToPdfText(*value);
}

// Gives the big-endian UTF-16 form with its byte order mark, for ASCII input only, since each char
// simply gets a zero high byte. "One" becomes FE FF 00 4F 00 6E 00 65.
std::string Utf16(std::string_view text) {
  std::string bytes = "\xFE\xFF";
  // The braces append a list of two chars, so the zero byte is kept; appending it as a C string
  // would end at that zero.
  for (const char c : text) bytes += {'\0', c};
  return bytes;
}

TEST(Bookmarks, ADocumentWithoutOutlineGetsOneShownWhenItOpens) {
  const ScratchFolder folder;
  const std::string input = folder / "in.pdf";
  PdfBuilder pdf = SimpleDocument(3);
  pdf.Set(1, "<< /Type /Catalog /Pages 2 0 R /PageMode /UseThumbs >>");
  pdf.WriteTo(input);
  const std::string output = folder / "out.pdf";
  // The page index counts from zero: three pages are objects 3, 4 and 5, so index 2 must give a
  // destination on 5 0 R. The 792 expected there is the top edge of the page.
  CPDFProcessor().AppendBookmark(input.c_str(), output.c_str(), L"One", 0, 2, prcZoomType(7), 0);
  ASSERT_TRUE(QpdfAccepts(output));
  ZosDoc doc(output, "");
  const auto root = doc.Get(doc.GetRoot(), "Outlines");
  EXPECT_EQ(Entry(doc, doc.GetRoot(), "PageMode"), "/UseOutlines");
  EXPECT_EQ(Entry(doc, root, "Count"), "-1");
  const auto item = doc.Get(root, "First");
  EXPECT_EQ(Entry(doc, item, "Title"), Utf16("One"));
  EXPECT_EQ(Entry(doc, item, "Dest"), "[ 5 0 R /XYZ 0 792 0 ]");

  // Depth 1 under the last top-level item, then depth 0 after it; depth 2 has no item above it.
  CPDFProcessor().AppendBookmark(output.c_str(), output.c_str(), L"Child", 1, 0, prcZoomType::kFitRectangle, 1);
  // Output and input are the same path here, so each append has to read the earlier result in full
  // before replacing it. The later checks see all the appends together.
  CPDFProcessor().AppendBookmark(output.c_str(), output.c_str(), L"Two", 0, 1, prcZoomType::kFitPage, 1);
  EXPECT_EQ(NumericCodeOf([&] {
              CPDFProcessor().AppendBookmark(output.c_str(), output.c_str(), L"Deep", 3, 0, prcZoomType::kFitPage, 1);
            }),
            -3);
  // The document has pages 0 to 2, so page 3 is refused with the same code as a depth that has no
  // parent item. Both refusals come before the file is read again, so the checks below also show
  // that it was left usable.
  EXPECT_EQ(NumericCodeOf([&] {
              CPDFProcessor().AppendBookmark(output.c_str(), output.c_str(), L"X", 0, 3, prcZoomType::kFitPage, 1);
            }),
            -3);
  ASSERT_TRUE(QpdfAccepts(output));
  ZosDoc after(output, "");
  const auto top = after.Get(after.GetRoot(), "Outlines");
  const auto first = after.Get(top, "First");
  const auto child = after.Get(first, "First");
  EXPECT_EQ(Entry(after, child, "Title"), Utf16("Child"));
  EXPECT_EQ(Entry(after, child, "Dest"), "[ 3 0 R /FitR 0 0 612 792 ]");
  EXPECT_EQ(Entry(after, first, "Count"), "1");
  EXPECT_EQ(Entry(after, child, "Prev"), "(none)");
  const auto second = after.Get(first, "Next");
  EXPECT_EQ(Entry(after, second, "Title"), Utf16("Two"));
  EXPECT_EQ(Entry(after, top, "Count"), "2");
  // The root's Last and the first item's Next must lead to the same item. The two are compared by
  // their written text, not by pointer.
  EXPECT_EQ(objects::ToPdfText(*after.Get(top, "Last")->Clone()), objects::ToPdfText(*second->Clone()));
}

TEST(Bookmarks, AnOutlineWhoseLastLeadsBackFindsNoPlaceDeepDown) {
  const ScratchFolder folder;
  const std::string input = folder / "in.pdf";
  PdfBuilder pdf = SimpleDocument(1);
  pdf.Set(1, "<< /Type /Catalog /Pages 2 0 R /Outlines 4 0 R >>");
  pdf.Add("<< /First 5 0 R /Last 5 0 R /Count 1 >>");
  // Item 5 names itself as First and Last, so going down by Last never reaches an item without
  // children. The call with depth 2147483647 must still return with -3.
  pdf.Add("<< /Title (a) /Parent 4 0 R /First 5 0 R /Last 5 0 R /Dest [3 0 R /Fit] >>");
  pdf.WriteTo(input);
  const std::string output = folder / "out.pdf";
  EXPECT_EQ(NumericCodeOf([&] {
              CPDFProcessor().AppendBookmark(input.c_str(), output.c_str(), L"Deep", 2147483647, 0,
                                             prcZoomType::kFitPage, 1);
            }),
            -3);
  // Depth 0 only needs the top level, so the same looped input still accepts a new last item.
  CPDFProcessor().AppendBookmark(input.c_str(), output.c_str(), L"Next", 0, 0, prcZoomType::kFitPage, 1);
  ZosDoc doc(output, "");
  EXPECT_EQ(Entry(doc, doc.Get(doc.Get(doc.GetRoot(), "Outlines"), "Last"), "Title"), Utf16("Next"));
}

TEST(Bookmarks, DeletingDetachesTheOutlineAndCopiesADocumentWithout) {
  const ScratchFolder folder;
  const std::string input = folder / "in.pdf";
  PdfBuilder pdf = SimpleDocument(1);
  pdf.Set(1, "<< /Type /Catalog /Pages 2 0 R /Outlines 4 0 R /PageMode /UseOutlines /Lang (en) >>");
  pdf.Add("<< /First 5 0 R /Last 5 0 R /Count 1 >>");
  pdf.Add("<< /Title (a) /Parent 4 0 R /Dest [3 0 R /Fit] >>");
  pdf.WriteTo(input);
  const std::string output = folder / "out.pdf";
  // No password is given as a null pointer here and as an empty string below; both must open an
  // unencrypted file.
  CPDFProcessor().DeleteAllBookmarks(input.c_str(), output.c_str(), nullptr);
  ASSERT_TRUE(QpdfAccepts(output));
  ZosDoc doc(output, "");
  EXPECT_EQ(Entry(doc, doc.GetRoot(), "Outlines"), "(none)");
  // /UseOutlines would ask a viewer to show a panel that no longer has content, so it goes with
  // the outline, while an unrelated entry such as Lang stays.
  EXPECT_EQ(Entry(doc, doc.GetRoot(), "PageMode"), "(none)");
  EXPECT_EQ(Entry(doc, doc.GetRoot(), "Lang"), "en");

  const std::string copy = folder / "copy.pdf";
  // The input now has no outline to remove, so the result must equal it byte for byte, with no
  // update appended.
  CPDFProcessor().DeleteAllBookmarks(output.c_str(), copy.c_str(), "");
  EXPECT_EQ(ReadFile(copy), ReadFile(output));
}

TEST(Bookmarks, DeletingFromAnEncryptedDocumentNeedsTheOwnerAndKeepsItEncrypted) {
  // The encrypted input is itself made by qpdf, so without the tool there is nothing to test.
  if (!HaveTool("qpdf")) GTEST_SKIP() << "no qpdf";
  const ScratchFolder folder;
  const std::string plain = folder / "plain.pdf";
  PdfBuilder pdf = SimpleDocument(1);
  pdf.Set(1, "<< /Type /Catalog /Pages 2 0 R /Outlines 4 0 R /Lang (en-GB) >>");
  pdf.Add("<< /First 5 0 R /Last 5 0 R /Count 1 >>");
  pdf.Add("<< /Title (a) /Parent 4 0 R /Dest [3 0 R /Fit] >>");
  pdf.WriteTo(plain);
  const std::string input = folder / "locked.pdf";
  // 128 bits without AES means RC4, which newer qpdf releases write only with --allow-weak-crypto.
  // The two passwords differ so that the test can tell user rights from owner rights.
  ASSERT_EQ(std::system(("qpdf --allow-weak-crypto --encrypt user owner 128 --use-aes=n --print=none -- '" + plain +
                         "' '" + input + "'")
                            .c_str()),
            0);
  const std::string output = folder / "out.pdf";
  // The user password opens the file but does not permit the change, giving -20; a password that
  // matches neither gives -19.
  EXPECT_EQ(NumericCodeOf([&] { CPDFProcessor().DeleteAllBookmarks(input.c_str(), output.c_str(), "user"); }), -20);
  EXPECT_EQ(NumericCodeOf([&] { CPDFProcessor().DeleteAllBookmarks(input.c_str(), output.c_str(), "wrong"); }), -19);
  CPDFProcessor().DeleteAllBookmarks(input.c_str(), output.c_str(), "owner");
  // Opening with the user password after an owner's change shows that the passwords survived the
  // rewrite.
  EXPECT_EQ(std::system(("qpdf --password=user --check '" + output + "' > /dev/null 2>&1").c_str()), 0);
  ZosDoc doc(output, "user");
  EXPECT_TRUE(doc.GetEncrypt());
  EXPECT_EQ(Entry(doc, doc.GetRoot(), "Outlines"), "(none)");
  EXPECT_EQ(Entry(doc, doc.GetRoot(), "Lang"), "en-GB") << "the catalog's strings are encrypted again";
}

}  // namespace
}  // namespace zel::pivra::testing
