// The document that the rewriting tests share.
#pragma once

#include <string>
#include <string_view>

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

}  // namespace zel::pivra::testing
