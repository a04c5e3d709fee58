/*
 * Writes small PDF files for tests and turns a page back into UTF-8 text. A test typically hands
 * the path from OnePageDocument to PageText and compares the string. PageText opens the file, lays
 * the page out, merges its lines and writes the phrases as UTF-16, which Utf8 then converts.
 */
#include "content/ContentFixture.h"

#include "content/fonts/FontCache.h"
#include "content/layout/PageConversion.h"
#include "content/layout/PageLayoutContext.h"
#include "content/output/TextLayoutWriter.h"
#include "objects/ZosHandle.h"
#include "support/PdfBuilder.h"

namespace zel::pivra::testing {

using namespace content;

std::string OnePageDocument(const ScratchFolder& folder, std::string_view content, std::string_view font,
                            std::string_view pageEntries, std::initializer_list<std::string_view> extra) {
  PdfBuilder pdf;
  // The references in these strings rely on the order of the Add calls: catalog 1, page tree 2,
  // page 3, contents 4.
  pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
  pdf.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  // Left out when the caller gives a box, so that the page does not carry the key twice.
  const std::string box = pageEntries.find("/MediaBox") == std::string_view::npos ? "/MediaBox [0 0 612 792] " : "";
  pdf.Add("<< /Type /Page /Parent 2 0 R " + box + "/Contents 4 0 R /Resources << /Font << /F1 " + std::string(font) +
          " >> >> " + std::string(pageEntries) + " >>");
  pdf.Add(Stream(content));
  for (const std::string_view object : extra) pdf.Add(object);
  // Counts over the whole process, so a test that makes several documents in one folder gets a new
  // file each time.
  static int serial = 0;
  const std::string path = folder.Path("page" + std::to_string(++serial) + ".pdf");
  pdf.WriteTo(path);
  return path;
}

std::string TwoByteLatinToUnicode() {
  return Stream("1 begincodespacerange <0000> <FFFF> endcodespacerange 1 beginbfrange <0000> <00FF> <0000> endbfrange");
}

std::string Utf8(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size()) {
      // Joins a surrogate pair and steps past its second unit: D835 DC00 gives 0x10000 + (0x35 <<
      // 10) + 0 = 0x1D400, written as F0 9D 90 80.
      const std::uint32_t code = 0x10000 + ((unit - 0xD800u) << 10) + (text[++i] - 0xDC00u);
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (unit < 0x80) {
      out.push_back(static_cast<char>(unit));
    } else if (unit < 0x800) {
      // Two bytes carry 11 bits: 0x0142 becomes C5 82.
      out.push_back(static_cast<char>(0xC0 | (unit >> 6)));
      out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    } else {
      // Three bytes carry 16 bits: 0x65E5 becomes E6 97 A5.
      out.push_back(static_cast<char>(0xE0 | (unit >> 12)));
      out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
  }
  return out;
}

std::string PageText(const std::string& path, int page) {
  const auto index = objects::ZosDocIndex::Open(path, "");
  FontCache fonts(PIVRA_RESOURCE_FOLDER, objects::ZosHandle::Info(index));
  CZDOCPage layout;
  PhraseList list;
  const std::uint32_t result = ConvertPageLayout(objects::ZosHandle::Page(index, static_cast<std::size_t>(page)),
                                                 layout, list, fonts, kTextExtractionOptions, 0);
  // A failed conversion comes back as text, such as "<result 5>" for 5, so that a comparison fails
  // and shows the code.
  if (result != 0) return "<result " + std::to_string(result) + ">";
  // Merging works on the layout and list that the conversion filled, and has to precede the
  // writing of the phrases.
  MergePageLines(layout, list);
  std::u16string text;
  WritePhrases(layout, list, u"\n", text);
  return Utf8(text);
}

}  // namespace zel::pivra::testing
