/*
 * Generates three kinds of PDF by handing the text of each object to a `PdfBuilder` and writing
 * the result to a path. References are computed before the objects they name are added, so the
 * order of the `Add` calls must match the object numbers in the constants and sums here. Each
 * writer starts with catalog, page tree and font; the sample then alternates pages and contents,
 * while the two stress shapes let all pages share one content stream.
 */
#include "SampleDocument.h"

#include "support/PdfBuilder.h"

namespace pivra_bench {
namespace {

using zel::pivra::testing::PdfBuilder;
using zel::pivra::testing::Stream;

constexpr int kFirstPageObject = 4;  // 1 catalog, 2 page tree, 3 font; then a page and its content each
// The shapes: 1 catalog, 2 page tree, 3 font, 4 the content that every page shows; then the pages.
constexpr int kFirstShapePage = 5;
constexpr std::string_view kFont = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
constexpr std::string_view kWord = "BT /F1 12 Tf 72 720 Td (word) Tj ET";

// `page` counts from 0 and is printed from 1. Each ' operator first moves down by the 14 points
// set with TL, so the twenty lines run from 706 down to 440. The text holds no parentheses or
// backslashes, which would need escaping.
std::string PageContent(int page) {
  std::string text = "BT /F1 11 Tf 72 720 Td 14 TL\n";
  for (int line = 0; line < 20; ++line) {
    text += "(Page " + std::to_string(page + 1) + ", line " + std::to_string(line + 1) +
            ": the quick brown fox jumps over the lazy dog.) '\n";
  }
  return text + "ET\n";
}

// `Kids(5, 3)` gives "5 0 R 6 0 R 7 0 R ", for pages with consecutive object numbers.
std::string Kids(int first, int pages) {
  std::string kids;
  for (int page = 0; page < pages; ++page) kids += std::to_string(first + page) + " 0 R ";
  return kids;
}

}  // namespace

void WriteSampleDocument(const std::string& path, int pages) {
  std::string kids;
  for (int page = 0; page < pages; ++page) {
    // Pages take every second number, 4, 6, 8, because the content of each follows it as 5, 7, 9.
    kids += std::to_string(kFirstPageObject + 2 * page) + " 0 R ";
  }
  PdfBuilder pdf("1.4");
  pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " /MediaBox [0 0 612 792] >>");
  pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  for (int page = 0; page < pages; ++page) {
    const int contents = kFirstPageObject + 2 * page + 1;
    pdf.Add("<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 3 0 R >> >> /Contents " +
            std::to_string(contents) + " 0 R >>");
    pdf.Add(Stream(PageContent(page)));
  }
  pdf.WriteTo(path);
}

void WritePackedObjectsDocument(const std::string& path, int pages) {
  // With 30000 pages, the pages are objects 5 to 30004 and their resources 30005 to 60004.
  const int firstResources = kFirstShapePage + pages;
  PdfBuilder pdf("1.5");
  pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add("<< /Type /Pages /Kids [" + Kids(kFirstShapePage, pages) + "] /Count " + std::to_string(pages) + " >>");
  pdf.Add(kFont);
  pdf.Add(Stream(kWord));
  for (int page = 0; page < pages; ++page) {
    pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources " + std::to_string(firstResources + page) +
            " 0 R /Contents 4 0 R >>");
  }
  // The dictionaries are equal but separate objects, so each page leads a reader to a different
  // entry of the second stream.
  for (int page = 0; page < pages; ++page) pdf.Add("<< /Font << /F1 3 0 R >> /ProcSet [/PDF /Text] >>");
  pdf.StartObjectStream(kFirstShapePage);
  // The second boundary falls on the first resource dictionary, which keeps pages and resources in
  // different streams.
  pdf.StartObjectStream(firstResources);
  zel::pivra::testing::WriteFile(path, pdf.BuildPacked("FlateDecode"));
}

void WriteFlatTreeDocument(const std::string& path, int pages) {
  PdfBuilder pdf("1.4");
  pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add("<< /Type /Pages /Count " + std::to_string(pages) +
          " /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> /Kids [" + Kids(kFirstShapePage, pages) +
          "] >>");
  pdf.Add(kFont);
  pdf.Add(Stream(kWord));
  for (int page = 0; page < pages; ++page) pdf.Add("<< /Type /Page /Parent 2 0 R /Contents 4 0 R >>");
  pdf.WriteTo(path);
}

}  // namespace pivra_bench
