// The document that the rewriting tests share.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::testing {

// Ten objects: 4 and 7 are referenced by nothing, 10 is the information dictionary.
inline std::string TenObjects(const ScratchFolder& folder, std::string_view name = "ten.pdf",
                              std::string_view version = "1.6") {
  PdfBuilder pdf(version);
  pdf.Add("<</Type/Catalog/Pages 2 0 R>>");
  pdf.Add("<</Type/Pages/Kids[3 0 R]/Count 1>>");
  pdf.Add("<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 300]/Contents 5 0 R/Resources 6 0 R>>");
  pdf.Add("<</Unreferenced 1>>");
  pdf.Add(Stream("BT /F1 24 Tf 20 150 Td (Kept words) Tj ET"));
  pdf.Add("<</Font<</F1 8 0 R>>>>");
  pdf.Add(Stream("BT (Lost words) Tj ET"));
  pdf.Add("<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Encoding 9 0 R>>");
  pdf.Add("/WinAnsiEncoding");
  pdf.Add("<</Title(Ten \\(objects\\))>>");
  const std::string path = folder.Path(name);
  pdf.WriteTo(path, "/Root 1 0 R/Info 10 0 R/ID[<00112233445566778899aabbccddeeff><00112233445566778899aabbccddeeff>]");
  return path;
}

// A page of text over a cross-reference stream, object 8, that lists itself where object 1 stands, as some
// producers write it: nothing refers to it, and reading it under its number fails. Object 7 is referenced by
// nothing. Each pair lists one more object where another stands, so that it cannot be read either.
inline std::string MisplacedXrefStream(const ScratchFolder& folder, const std::vector<std::pair<int, int>>& misplaced,
                                       std::string_view name = "misplaced.pdf") {
  PdfBuilder pdf("1.5");
  pdf.Add("<</Type/Catalog/Pages 2 0 R>>");
  pdf.Add("<</Type/Pages/Kids[3 0 R]/Count 1>>");
  pdf.Add("<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 300]/Contents 4 0 R/Resources 5 0 R>>");
  pdf.Add(Stream("BT /F1 24 Tf 20 150 Td (Kept words) Tj ET"));
  pdf.Add("<</Font<</F1 6 0 R>>>>");
  pdf.Add("<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>");
  pdf.Add("<</Unreferenced 1>>");
  pdf.ListAt(8, 1);
  for (const auto& [number, at] : misplaced) pdf.ListAt(number, at);
  const std::string path = folder.Path(name);
  pdf.WriteWithXrefStreamTo(path,
                            "/Root 1 0 R/ID[<00112233445566778899aabbccddeeff><00112233445566778899aabbccddeeff>]");
  return path;
}

// Appends an incremental update whose section lists object `number` where object `at` stands, so that it
// cannot be read; the file's own trailer serves for everything else.
inline void ListAgainAt(const std::string& path, int number, int at, int size) {
  std::string text = ReadFile(path);
  const std::size_t object = text.find("\n" + std::to_string(at) + " 0 obj") + 1;
  const std::size_t mark = text.rfind("startxref");
  const std::string previous = std::to_string(std::stoull(text.substr(mark + 9)));
  char entry[21];
  std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", object);
  const std::size_t section = text.size();
  text += "xref\n" + std::to_string(number) + " 1\n" + entry + "trailer\n<</Size " + std::to_string(size) + "/Prev " +
          previous + ">>\nstartxref\n" + std::to_string(section) + "\n%%EOF\n";
  WriteFile(path, text);
}

}  // namespace zel::pivra::testing
