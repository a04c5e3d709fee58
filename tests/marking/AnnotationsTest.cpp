/*
 * Runs the processor's annotation calls on small PDFs built in a scratch folder and checks what
 * they write. A successful case builds an input, adds annotations to an inclusive, zero-based page
 * range, then looks at the result in two ways: it reopens the output as a document to follow its
 * objects, and it searches the text that Appended gives for the input and output, where exact
 * spelling or the number of copies matters. Refused calls are judged by their numeric code and by
 * what the folder holds afterwards.
 */
#include <sys/stat.h>

#include "marking/MarkingFixture.h"
#include "objects/ZosModifier.h"

namespace zel::pivra::testing {
namespace {

using objects::ZosDict;
using objects::ZosDoc;
using processor::CPDFProcessor;
using processor::prcAnnotBorderStyle;
using processor::prcAttachIcon;
using processor::prcDefaultFont;
using processor::prcNoteIcon;
using processor::prcStampIcon;

// Red sits in the lowest byte, so this value is expected as /C [1 0 0] in the file.
constexpr unsigned long kRed = 0x0000FF;

// Resolves the entry at a zero-based index of a page's Annots, whether the array or the entry is
// direct or a reference. A page without Annots, or an index past the end, gives null; a page
// number past the end throws from at().
objects::ZosObjPtr Annotation(ZosDoc& doc, std::size_t page, std::size_t index) {
  const auto pages = objects::CollectPages(doc);
  const auto annots = doc.Get(pages.at(page).dict, "Annots");
  const auto* array = annots ? annots->As<objects::ZosArray>() : nullptr;
  if (!array || index >= array->GetCount()) return nullptr;
  return doc.Resolve(annots, array->Get(index));
}

// Puts "(none)" in place of a missing annotation or Subtype, so a comparison fails with readable
// text instead of dereferencing null.
std::string SubtypeOf(ZosDoc& doc, std::size_t page, std::size_t index) {
  const auto annotation = Annotation(doc, page, index);
  const auto subtype = annotation ? doc.Get(annotation, "Subtype") : nullptr;
  return subtype ? objects::ToPdfText(*subtype) : "(none)";
}

// The annotation must exist and have a Rect, since the result of Get is dereferenced unchecked.
std::string RectOf(ZosDoc& doc, const objects::ZosObjPtr& annotation) {
  return objects::ToPdfText(*doc.Get(annotation, "Rect"));
}

TEST(Annotations, NotesLandWhereThePageIsDisplayed) {
  const ScratchFolder folder;
  const std::string input = folder / "in.pdf";
  PdfBuilder pdf = SimpleDocument(3, "/MediaBox [0 0 612 792]");
  pdf.Set(4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Rotate 90 >>");
  pdf.Set(5, "<< /Type /Page /Parent 2 0 R /MediaBox [100 200 712 992] >>");
  pdf.WriteTo(input);
  const std::string output = folder / "out.pdf";
  CPDFProcessor().AddNote(input.c_str(), output.c_str(), 0, 2, 100, 50, L"note\r\nline", L"", L"", prcNoteIcon(9), kRed,
                          1);
  ASSERT_TRUE(QpdfAccepts(output));
  ZosDoc doc(output, "");
  // The point (100, 50) is measured from the displayed page's top left corner, and the icon is 10
  // by 10. Here the top edge is 792 - 50 = 742, and the bottom 732.
  EXPECT_EQ(RectOf(doc, Annotation(doc, 0, 0)), "[ 100 732 110 742 ]");
  // Turned by 90 degrees, the display's distance from the top runs along the page's own x axis and
  // its distance from the left along y, so (100, 50) becomes x 50, y 100.
  EXPECT_EQ(RectOf(doc, Annotation(doc, 1, 0)), "[ 50 100 60 110 ]");
  // This MediaBox starts at (100, 200), so x is 100 + 100 = 200 and the top is 992 - 50 = 942.
  EXPECT_EQ(RectOf(doc, Annotation(doc, 2, 0)), "[ 200 932 210 942 ]");
  const std::string added = Appended(input, output);
  EXPECT_NE(added.find("/Name /Note\n"), std::string::npos);
  EXPECT_NE(added.find("/C [1 0 0]\n"), std::string::npos);
  // The line break is one CR: FE FF, "note", 000D, "line".
  EXPECT_NE(added.find("<feff006e006f00740065000d006c0069006e0065>"), std::string::npos);
}

TEST(Annotations, KeepWhatThePageHeldAndShareAcrossEqualPages) {
  const ScratchFolder folder;
  const std::string input = folder / "in.pdf";
  PdfBuilder pdf = SimpleDocument(5);
  const int array = pdf.Add("[9 0 R]");
  // The catalog, the page tree and five pages take numbers 1 to 7, so the array is 8 and this note
  // is 9, the number the array already names. An object added before either would break that
  // reference.
  pdf.Add("<< /Type /Annot /Subtype /Text /Rect [0 0 9 9] >>");
  pdf.Set(3,
          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [<< /Type /Annot /Subtype /Square "
          "/Rect [1 1 5 5] >>] >>");
  pdf.Set(4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots " + std::to_string(array) + " 0 R >>");
  pdf.WriteTo(input);
  const std::string output = folder / "out.pdf";
  CPDFProcessor().AddHyperlink(input.c_str(), output.c_str(), 0, 4, 10, 10, 60, 30, L"https://example.org/a(b)?é",
                               prcAnnotBorderStyle::kNone, kRed);
  ASSERT_TRUE(QpdfAccepts(output));
  ZosDoc doc(output, "");
  // The direct square and the referenced note stay, each before the link.
  EXPECT_EQ(SubtypeOf(doc, 0, 0), "/Square");
  EXPECT_EQ(SubtypeOf(doc, 1, 0), "/Text");
  EXPECT_EQ(SubtypeOf(doc, 1, 1), "/Link");
  const std::string added = Appended(input, output);
  std::size_t links = 0;
  for (std::size_t at = added.find("/Subtype /Link"); at != std::string::npos;
       at = added.find("/Subtype /Link", at + 1)) {
    ++links;
  }
  EXPECT_EQ(links, 1u) << "five equal pages share one link";
  // Parentheses are escaped for the PDF string, while é becomes the percent-encoded bytes of its
  // UTF-8 form, C3 A9.
  EXPECT_NE(added.find("/URI (https://example.org/a\\(b\\)?%C3%A9)"), std::string::npos);
  // The style kNone is expected to give a border of zero width and no colour entry, even though
  // kRed is passed.
  EXPECT_NE(added.find("/Border [0 0 0]\n"), std::string::npos);
  EXPECT_EQ(added.find("/C ["), std::string::npos);
}

TEST(Annotations, SquaresNotesStampsAndFreeTextWriteTheirEntries) {
  const ScratchFolder folder;
  const std::string input = folder / "in.pdf";
  // Version 1.3, which has no opacity.
  std::string old = SimpleDocument(3, "/MediaBox [0 0 612 792]").Build();
  // Eight bytes replace eight, so the offsets in the cross-reference table still hold.
  old.replace(0, 8, "%PDF-1.3");
  WriteFile(input, old);
  const std::string square = folder / "square.pdf";
  CPDFProcessor processor;
  processor.AddSquareCircle(input.c_str(), square.c_str(), 0, 0, 40, 60, 140, 100, 2, L"", L"title", L"", 0, 0xFF000000,
                            kRed, 50);
  std::string added = Appended(input, square);
  EXPECT_NE(added.find("/Subtype /Circle\n"), std::string::npos);
  EXPECT_NE(added.find("/CA 0.5\n"), std::string::npos);
  EXPECT_EQ(added.find("/IC"), std::string::npos);
  EXPECT_EQ(added.find("/Contents"), std::string::npos);
  ZosDoc squared(square, "");
  // Opacity came with PDF 1.4, so the catalog's Version has to raise the 1.3 of the header. In the
  // name, #2e is the escaped full stop.
  EXPECT_EQ(EntryText(squared, squared.GetRoot(), "Version"), "/1#2e4") << "the name 1.4";

  const std::string stamp = folder / "stamp.pdf";
  processor.AddRubberStamp(input.c_str(), stamp.c_str(), 0, 1, 20, 180, 120, 210, L"", L"", L"", prcStampIcon(14),
                           0x01000000);
  added = Appended(input, stamp);
  EXPECT_NE(added.find("/Name /Draft\n"), std::string::npos);
  // An empty text still gives the stamp a Contents entry, holding just the byte order mark,
  // whereas the circle above has none.
  EXPECT_NE(added.find("/Contents <feff>\n"), std::string::npos);

  const std::string freeText = folder / "free.pdf";
  processor.AddFreeText(input.c_str(), freeText.c_str(), 0, 2, 20, 230, L"AB %p/%P", L"", L"", 10,
                        prcDefaultFont::kHelvetica, 0xFF000000);
  ASSERT_TRUE(QpdfAccepts(freeText));
  ZosDoc doc(freeText, "");
  const auto annotation = Annotation(doc, 2, 0);
  // %p gives the page's number counted from one and %P the number of pages, so the third of three
  // pages reads "AB 3/3": a two-byte mark and six two-byte characters, 14 bytes. The length is
  // passed because the text holds zero bytes, and the literal is split so that \0 followed by 3 is
  // not read as one octal escape.
  EXPECT_EQ(EntryText(doc, annotation, "Contents"), std::string("\xFE\xFF\0A\0B\0 \0"
                                                                "3\0/\0"
                                                                "3",
                                                                14));
  EXPECT_EQ(EntryText(doc, annotation, "DA"), "0 Tr /Helvetica 10 Tf");
  const auto form = doc.Get(doc.Get(annotation, "AP"), "N");
  ASSERT_TRUE(form && form->Is<objects::ZosStream>());
  const std::string content = objects::DecodeStreamData(&doc, *form->As<objects::ZosStream>());
  EXPECT_EQ(content, "q BT /Helvetica 10 Tf\n1 0 0 1 0 2.5 Tm\n<414220332f33> Tj ET Q");
  // Helvetica's widths for "AB 3/3" are 667 + 667 + 278 + 556 + 278 + 556 = 3002 thousandths,
  // which is 30.02 at size 10.
  EXPECT_EQ(EntryText(doc, form, "BBox"), "[ 0 0 30.02 10 ]");
  EXPECT_NE(Annotation(doc, 0, 0).get(), Annotation(doc, 1, 0).get()) << "%p makes each page its own";
}

TEST(Annotations, AttachmentsEmbedTheFileOnceUnderItsName) {
  const ScratchFolder folder;
  const std::string input = folder / "in.pdf";
  SimpleDocument(2).WriteTo(input);
  const std::string attached = folder.Write("résumé.txt", "attached\r\n");
  const std::string output = folder / "out.pdf";
  // The wide path carries the UTF-8 name as characters.
  std::wstring wide = L"";
  for (const char* p = attached.c_str(); *p;) {
    const auto byte = static_cast<unsigned char>(*p);
    if (byte < 0x80) {
      wide += static_cast<wchar_t>(byte);
      ++p;
    } else {
      // Joins the low five bits of the lead byte to the low six of the next: C3 A9 gives 0xC0 |
      // 0x29 = 0xE9, é. Only ASCII and two-byte sequences are decoded, so the path must hold no
      // longer ones.
      wide += static_cast<wchar_t>(((byte & 0x1F) << 6) | (static_cast<unsigned char>(p[1]) & 0x3F));
      p += 2;
    }
  }
  CPDFProcessor().AddAttachment(input.c_str(), output.c_str(), 0, 1, 20, 150, wide.c_str(), L"", L"", L"",
                                prcAttachIcon::kPaperclip, kRed);
  ASSERT_TRUE(QpdfAccepts(output));
  ZosDoc doc(output, "");
  const auto spec = doc.Get(Annotation(doc, 0, 0), "FS");
  EXPECT_EQ(EntryText(doc, spec, "F"), "résumé.txt");
  // F keeps the name's UTF-8 bytes, while UF is UTF-16 with a byte order mark: 2 + 10 * 2 = 22
  // bytes.
  EXPECT_EQ(EntryText(doc, spec, "UF"), std::string("\xFE\xFF\0r\0\xE9\0s\0u\0m\0\xE9\0.\0t\0x\0t", 22));
  const auto file = doc.Get(doc.Get(spec, "EF"), "F");
  ASSERT_TRUE(file && file->Is<objects::ZosStream>());
  EXPECT_EQ(objects::DecodeStreamData(&doc, *file->As<objects::ZosStream>()), "attached\r\n");
  // Equal pointers show that both pages name one annotation object, and so one embedded file.
  EXPECT_EQ(Annotation(doc, 0, 0).get(), Annotation(doc, 1, 0).get());

  const std::string missing = folder / "missing.pdf";
  EXPECT_EQ(NumericCodeOf([&] {
              CPDFProcessor().AddAttachment(input.c_str(), missing.c_str(), 0, 1, 20, 150, L"/no/such/file", L"", L"",
                                            L"", prcAttachIcon::kTag, kRed);
            }),
            -3);
  EXPECT_FALSE(folder.Holds("missing.pdf"));
}

TEST(Annotations, RefuseBadRangesAndEncryptedInputsWithoutWriting) {
  const ScratchFolder folder;
  const std::string input = folder / "in.pdf";
  SimpleDocument(2).WriteTo(input);
  // An output that already exists shows whether a refused call touches it.
  const std::string output = folder.Write("out.pdf", "an earlier result");
  const CPDFProcessor processor;
  const auto note = [&](long first, long last, const std::string& from) {
    return NumericCodeOf([&] {
      processor.AddNote(from.c_str(), output.c_str(), first, last, 1, 1, L"x", L"", L"", prcNoteIcon::kKey, 0, 0);
    });
  };
  // With two pages the valid indices are 0 and 1, so these are a reversed range, one that ends
  // past the last page and one that starts below zero.
  EXPECT_EQ(note(1, 0, input), -3);
  EXPECT_EQ(note(0, 2, input), -3);
  EXPECT_EQ(note(-1, 0, input), -3);
  PdfBuilder locked = SimpleDocument(1);
  // The single-page document uses numbers 1 to 3, so this dictionary is object 4, as the trailer's
  // Encrypt entry expects.
  locked.Add("<< /Filter /Standard /V 1 /R 2 /O <00> /U <00> /P -4 >>");
  const std::string encrypted = folder / "locked.pdf";
  locked.WriteTo(encrypted, "/Root 1 0 R /Encrypt 4 0 R /ID [<00><00>]");
  EXPECT_EQ(note(0, 0, encrypted), -18);
  EXPECT_EQ(ReadFile(output), "an earlier result");
  // The two inputs and the earlier output are all that remain, so no refused call left a temporary
  // file behind.
  EXPECT_EQ(folder.Count(), 3);
}

}  // namespace
}  // namespace zel::pivra::testing
