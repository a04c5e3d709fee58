#include <gtest/gtest.h>
#include <pivra/PDFProcessor.h>

#include "content/ContentFixture.h"
#include "content/output/TextExtraction.h"
#include "support/PdfBuilder.h"

namespace zel::pivra::testing {
namespace {

std::string Links(const std::string& path) { return Utf8(content::ExportHyperlinksXml(path, "")); }

const char* kUri =
    "<< /Type /Annot /Subtype /Link /Rect [100 200 300 220] /A << /S /URI /URI (http://a.example/?x=1&y=2) >> >>";

TEST(Hyperlinks, ListsWebLinksOnTheDisplayedPage) {
  ScratchFolder folder;
  PdfBuilder pdf = SimpleDocument(2, "/MediaBox [0 0 612 792] /Annots [5 0 R 6 0 R 7 0 R 8 0 R]");
  // The box given by its other two corners is the same box.
  pdf.Set(4, "<< /Type /Page /Parent 2 0 R /MediaBox [612 792 0 0] /Rotate 90 /Annots [9 0 R 10 0 R] >>");
  pdf.Add(kUri);
  pdf.Add("3");  // no dictionary: passed over, and the links after it still count
  pdf.Add("<< /Type /Annot /Subtype /Link /Rect [0 0 1 1] /Dest [3 0 R /Fit] /A << /S /URI /URI (http://no) >> >>");
  pdf.Add("<< /Type /Annot /Subtype /Link /Rect [10 10 20 20] /A << /S /URI /URI (http://b.example) >> >>");
  pdf.Add(kUri);
  // An address that starts with a zero byte is a link whose address is empty.
  pdf.Add("<< /Type /Annot /Subtype /Link /Rect [10 10 20 20] /A << /S /URI /URI (\\000hidden) >> >>");
  const std::string path = folder.Path("links.pdf");
  pdf.WriteTo(path);
  EXPECT_EQ(Links(path),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><Hyperlinks>"
            "<Hyperlink id=\"0\" page=\"0\" left=\"100.000000\" top=\"220.000000\" right=\"300.000000\" "
            "bottom=\"200.000000\" url=\"http://a.example/?x=1&amp;y=2\"/>"
            "<Hyperlink id=\"1\" page=\"0\" left=\"10.000000\" top=\"20.000000\" right=\"20.000000\" "
            "bottom=\"10.000000\" url=\"http://b.example\"/>"
            // Turned by 90 degrees: (x, y) goes to (y, W - x) with W the crop box's width, 612.
            "<Hyperlink id=\"2\" page=\"1\" left=\"200.000000\" top=\"512.000000\" right=\"220.000000\" "
            "bottom=\"312.000000\" url=\"http://a.example/?x=1&amp;y=2\"/>"
            "<Hyperlink id=\"3\" page=\"1\" left=\"10.000000\" top=\"602.000000\" right=\"20.000000\" "
            "bottom=\"592.000000\" url=\"\"/>"
            "</Hyperlinks>");
}

TEST(Hyperlinks, ADocumentWithoutThemGivesNoText) {
  ScratchFolder folder;
  const std::string path = folder.Path("none.pdf");
  SimpleDocument(1).WriteTo(path);
  EXPECT_EQ(Links(path), "");
  EXPECT_THROW(Links(folder.Path("missing.pdf")), processor::CPDFProcException);
}

}  // namespace
}  // namespace zel::pivra::testing
