#include "SampleDocument.h"

#include "support/PdfBuilder.h"

namespace pivra_bench {
namespace {

using zel::pivra::testing::PdfBuilder;
using zel::pivra::testing::Stream;

constexpr int kFirstPageObject = 4;  // 1 catalog, 2 page tree, 3 font; then a page and its content each

std::string PageContent(int page) {
  std::string text = "BT /F1 11 Tf 72 720 Td 14 TL\n";
  for (int line = 0; line < 20; ++line) {
    text += "(Page " + std::to_string(page + 1) + ", line " + std::to_string(line + 1) +
            ": the quick brown fox jumps over the lazy dog.) '\n";
  }
  return text + "ET\n";
}

}  // namespace

void WriteSampleDocument(const std::string& path, int pages) {
  std::string kids;
  for (int page = 0; page < pages; ++page) {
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

}  // namespace pivra_bench
