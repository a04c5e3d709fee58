// Small PDF files written as text in the test that needs them, with the byte offsets of the
// cross-reference table computed.
//
//   PdfBuilder pdf;
//   pdf.Add("<< /Type /Catalog /Pages 2 0 R >>");
//   pdf.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
//   pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");
//   pdf.WriteTo(folder.Path("one-page.pdf"));
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zel::pivra::testing {

class PdfBuilder {
 public:
  explicit PdfBuilder(std::string_view version = "1.5");

  // Appends object n + 1 (the first object is 1) and returns its number.
  int Add(std::string_view object);
  // Replaces the text of an object added before, for fixtures whose objects point forward.
  void Set(int number, std::string_view object);

  // Lists object `number` at the offset where object `at` stands: a damaged table, whose entry leads to
  // another object. The cross-reference stream, object n + 1, may be either.
  void ListAt(int number, int at);

  // The header, objects 1..n, a classic table and the trailer. The trailer's entries are written
  // as given, with /Size added unless they hold one; "@XREF@" becomes the table's own offset.
  std::string Build(std::string_view trailer = "/Root 1 0 R") const;
  void WriteTo(const std::string& path, std::string_view trailer = "/Root 1 0 R") const;
  // The same with a cross-reference stream in place of the table and trailer (ISO 32000-1, 7.5.8): object
  // n + 1, unfiltered, which lists itself too and holds the trailer's entries.
  std::string BuildWithXrefStream(std::string_view trailer = "/Root 1 0 R") const;
  void WriteWithXrefStreamTo(const std::string& path, std::string_view trailer = "/Root 1 0 R") const;
  // The same objects, each that is no stream packed into one object stream, and a cross-reference stream
  // in place of the table (ISO 32000-1, 7.5.7 and 7.5.8). The data of both is compressed with zlib, and their
  // Filter written as `filter`: FlateDecode, its abbreviation Fl, or a name that the reader does not decode.
  std::string BuildPacked(std::string_view filter, std::string_view trailer = "/Root 1 0 R") const;
  // Makes BuildPacked begin another object stream at the object, for it and those after: the object streams
  // are then objects n + 1 onwards, in order, and the cross-reference stream the one after them.
  void StartObjectStream(int number);

 private:
  // The offset that the table gives the object, by the offsets of objects 1..n + 1.
  std::size_t Listed(const std::vector<std::size_t>& offsets, int number) const;

  std::string version_;
  std::vector<std::string> objects_;
  std::vector<std::pair<int, int>> listedAt_;
  std::vector<int> streamStarts_;
};

// A stream object: its dictionary with /Length, then the data.
std::string Stream(std::string_view data, std::string_view entries = "");

// A document of `pages` pages, each with the entries given (its /MediaBox, /Rotate, ...): the
// catalog is object 1, the page tree 2, the pages 3 onwards.
PdfBuilder SimpleDocument(int pages, std::string_view pageEntries = "/MediaBox [0 0 612 792]");

void WriteFile(const std::string& path, std::string_view contents);
std::string ReadFile(const std::string& path);

}  // namespace zel::pivra::testing
