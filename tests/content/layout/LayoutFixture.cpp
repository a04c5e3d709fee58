/*
 * Writes a one-page PDF from pieces of text, opens it with an empty password and runs the layout
 * conversion on page index 0. ConvertPage chains the two steps in a folder of its own, while a
 * test that needs the file itself can call them apart.
 */
#include "content/layout/LayoutFixture.h"

#include "content/ContentFixture.h"
#include "content/fonts/FontCache.h"
#include "content/layout/PageConversion.h"
#include "objects/ZosHandle.h"
#include "support/PdfBuilder.h"

namespace zel::pivra::testing {

std::string WriteLayoutDocument(const ScratchFolder& folder, std::string_view content, std::string_view resources,
                                std::initializer_list<std::string_view> extra) {
  PdfBuilder pdf;
  // The references are written by hand, so the order of the Add calls fixes them: catalog 1, page
  // tree 2, page 3, content 4.
  pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 " +
          std::string(kHelvetica) + " >> " + std::string(resources) + " >> >>");
  pdf.Add(Stream(content));
  for (const std::string_view object : extra) pdf.Add(object);
  const std::string path = folder.Path("layout.pdf");
  pdf.WriteTo(path);
  return path;
}

ConvertedPage ConvertPage(std::string_view content, std::uint32_t options, int maxGraphics, std::string_view resources,
                          std::initializer_list<std::string_view> extra) {
  ScratchFolder folder;
  return ConvertFile(WriteLayoutDocument(folder, content, resources, extra), options, maxGraphics);
}

ConvertedPage ConvertFile(const std::string& path, std::uint32_t options, int maxGraphics) {
  const auto index = objects::ZosDocIndex::Open(path, "");
  content::FontCache fonts(PIVRA_RESOURCE_FOLDER, objects::ZosHandle::Info(index));
  ConvertedPage converted;
  content::PhraseList list;
  converted.result =
      content::ConvertPageLayout(objects::ZosHandle::Page(index, 0), converted.page, list, fonts, options, maxGraphics);
  // The list holds indices into the page's phrases and ends with this call, so only its count is
  // handed out.
  converted.phrasesKept = list.size();
  return converted;
}

}  // namespace zel::pivra::testing
