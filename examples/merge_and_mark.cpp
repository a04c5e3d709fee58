// Merges two PDF files, draws a watermark over every page, adds a bookmark, linearises the result
// for the web and prints its text. Without arguments it writes two one-page files of its own.
//
//   pivra_merge_and_mark [first.pdf second.pdf]
#include <pivra/PDFProcessor.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace pdf = zel::pivra::processor;

// A one-page PDF showing `text`. The cross-reference table needs each object's byte offset, so
// they are counted as the file is put together.
static void WriteOnePage(const std::string& path, const std::string& text) {
  const std::string content = "BT /F1 24 Tf 72 700 Td (" + text + ") Tj ET";
  const std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
  };
  std::string file = "%PDF-1.4\n";
  std::string table = "xref\n0 6\n0000000000 65535 f \n";
  for (std::size_t index = 0; index < objects.size(); ++index) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", file.size());
    table += entry;
    file += std::to_string(index + 1) + " 0 obj\n" + objects[index] + "\nendobj\n";
  }
  const std::string start = std::to_string(file.size());
  std::ofstream(path, std::ios::binary) << file << table << "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n"
                                        << start << "\n%%EOF\n";
}

int main(int argc, char** argv) {
  std::string first = "first.pdf";
  std::string second = "second.pdf";
  if (argc == 3) {
    first = argv[1];
    second = argv[2];
  } else {
    WriteOnePage(first, "Hello from the first file");
    WriteOnePage(second, "And hello from the second");
  }

  const pdf::CPDFProcessor processor;
  try {
    processor.Merge(first.c_str(), second.c_str(), "merged.pdf");
    processor.AddWatermark("merged.pdf", "marked.pdf", pdf::prnWmarkHPosition::kCenter, pdf::prnWmarkVPosition::kMiddle,
                           pdf::prnWmarkZOrder::kOverContent, pdf::prnWmarkAlignment::kCenter, 0, 0, 0, L"DejaVu Sans",
                           72, 0x3, 45, 0x000000FF /* red: 0x00BBGGRR */, 40, 0, L"SAMPLE");
    processor.AppendBookmark("marked.pdf", "marked.pdf", L"Start", 0, 0, pdf::prcZoomType::kFitPage, 1);
    processor.Linearize("marked.pdf", "result.pdf", nullptr);
    constexpr long kUtf8 = -3;
    processor.PDF2Text("result.pdf", "result.txt", nullptr, 0, -1, "\n--- end of page ---\n", kUtf8);
    std::cout << "result.pdf: " << processor.GetPageCount("result.pdf", nullptr) << " pages; its text:\n"
              << std::ifstream("result.txt").rdbuf();
  } catch (const pdf::CPDFProcException& failure) {
    std::cerr << "failed: " << failure.GetMessageA() << " (" << static_cast<int>(failure.GetErrorCode()) << ")\n";
    return 1;
  }
  const std::filesystem::path here = std::filesystem::current_path();
  std::cout << "\nThe files are in " << here.string() << ": merged.pdf, marked.pdf (watermark and bookmark),\n"
            << "result.pdf (linearised) and result.txt (its text).\n";
  return 0;
}
