// Prints what Pivra reads from a PDF file: its version, its number of pages, and the size and
// rotation of its first pages. Without an argument it writes a small PDF of its own,
// "pivra-example.pdf" in the current folder, and reads that.
//
//   pivra_inspect [file.pdf]
#include <pivra/PDFProcessor.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using zel::pivra::processor::CPDFProcessor;
using zel::pivra::processor::CPDFProcException;

namespace {

// Two pages: an A4 page that inherits its box from the page tree, and a Letter page turned by a
// quarter. The cross-reference table needs each object's byte offset, so they are counted as the
// file is put together.
void WriteSamplePdf(const std::string& path) {
  const std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 595 842] >>",
      "<< /Type /Page /Parent 2 0 R >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Rotate 90 >>",
  };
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

}  // namespace

int main(int argc, char** argv) {
  std::string path = "pivra-example.pdf";
  if (argc > 1) {
    path = argv[1];
  } else {
    WriteSamplePdf(path);
  }

  const CPDFProcessor processor;
  try {
    long major = 0;
    long minor = 0;
    processor.GetVersionNumber(path.c_str(), &major, &minor);
    const long pages = processor.GetPageCount(path.c_str(), nullptr);
    std::printf("%s: PDF %ld.%ld, %ld page(s)\n", path.c_str(), major, minor, pages);

    constexpr long kShownPages = 10;
    for (long page = 0; page < pages && page < kShownPages; ++page) {
      double width = 0;
      double height = 0;
      processor.GetPageSize(path.c_str(), page, &width, &height);
      const int quarterTurns = static_cast<int>(processor.GetPageRotation(path.c_str(), page));
      std::printf("  page %ld: %.1f x %.1f points, turned %d degrees\n", page + 1, width, height, 90 * quarterTurns);
    }
    if (pages > kShownPages) std::printf("  ...\n");
  } catch (const CPDFProcException& failure) {
    std::fprintf(stderr, "%s: %s (%d)\n", path.c_str(), failure.GetMessageA(),
                 static_cast<int>(failure.GetErrorCode()));
    return 1;
  }
  return 0;
}
