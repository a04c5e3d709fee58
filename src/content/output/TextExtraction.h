// The text of a document's pages: into a text file in a chosen encoding, or, for a rectangle of one page,
// into a string.
#pragma once

#include <cstdint>
#include <string>

namespace zel::pivra::content {

class CPDF2Text {
 public:
  void SetEncoding(std::int32_t code) { encoding_ = code; }
  void SetPageSeparator(std::string separator) { pageSeparator_ = std::move(separator); }

  // Writes the text of pages first..last (0-based, clamped to the document), each followed by the
  // separator when one is set. Raises -3 for an encoding the system cannot convert to, -17 when the file
  // cannot be written, -2 when a page cannot be laid out, and the reader's results.
  void ExtractToFile(const std::string& input, const std::string& output, const std::string& password,
                     std::int32_t firstPage, std::int32_t lastPage) const;

  // Appends the text of the phrases of the page that lie more than half inside the rectangle: left and right
  // are x values of the displayed page; top and bottom are measured down from its top edge. -3 for a page
  // that does not exist.
  void ExtractRegionToString(const std::string& input, const std::string& password, std::u16string& text,
                             std::int32_t pageIndex, double left, double top, double right, double bottom) const;

 private:
  std::string pageSeparator_;
  std::int32_t encoding_ = -3;
};

// The web links of the document as XML: one Hyperlink element per URI action of a link annotation, with
// the page, the rectangle on the displayed page and the address; empty when there is none.
std::u16string ExportHyperlinksXml(const std::string& path, const std::string& password);

// The folder of the CMaps and CID tables beside the library, ending in a slash.
std::string ResourceFolder();

}  // namespace zel::pivra::content
