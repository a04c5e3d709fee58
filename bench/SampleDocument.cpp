#include "SampleDocument.h"

#include <cstdio>
#include <fstream>
#include <vector>

namespace pivra_bench {
namespace {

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
  std::vector<std::string> objects;
  std::string kids;
  for (int page = 0; page < pages; ++page) {
    kids += std::to_string(kFirstPageObject + 2 * page) + " 0 R ";
  }
  objects.emplace_back("<< /Type /Catalog /Pages 2 0 R >>");
  objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) +
                    " /MediaBox [0 0 612 792] >>");
  objects.emplace_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  for (int page = 0; page < pages; ++page) {
    const int contents = kFirstPageObject + 2 * page + 1;
    objects.push_back("<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 3 0 R >> >> /Contents " +
                      std::to_string(contents) + " 0 R >>");
    const std::string stream = PageContent(page);
    objects.push_back("<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "endstream");
  }

  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t index = 0; index < objects.size(); ++index) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(index + 1) + " 0 obj\n" + objects[index] + "\nendobj\n";
  }
  const std::size_t table = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(table) + "\n%%EOF\n";
  std::ofstream(path, std::ios::binary) << pdf;
}

}  // namespace pivra_bench
