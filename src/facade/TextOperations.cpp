// Text extraction, the XML reports and printing: operations that read a document and change none.
#include <pivra/PDFProcessor.h>

#include "content/output/TextExtraction.h"
#include "facade/Arguments.h"
#include "facade/Results.h"
#include "facade/Road.h"
#include "processor/printing/PrintThroughPrinterComponent.h"
#include "processor/queries/BookmarkReport.h"

namespace zel::pivra::processor {

using facade::Flag;
using facade::Guarded;
using facade::Int32;
using facade::NewReturnedText;
using facade::OptionalText;
using facade::OptionalTextOrNone;
using facade::PresentText;
using facade::Require;
using facade::RequiredText;

void CPDFProcessor::PDF2Text(const char* input, const char* output, const char* password, long firstPage, long lastPage,
                             const char* pageSeparator, long encoding) const {
  Guarded([&] {
    // The page range is clamped to the document by the body, so negative pages pass.
    const std::string file = RequiredText(input);
    const std::string target = RequiredText(output);
    const std::string secret = OptionalText(password);
    const std::int32_t first = Int32(firstPage);
    const std::int32_t last = Int32(lastPage);
    const std::optional<std::string> separator = OptionalTextOrNone(pageSeparator);
    content::CPDF2Text extraction;
    extraction.SetEncoding(Int32(encoding));
    if (separator) extraction.SetPageSeparator(*separator);
    extraction.ExtractToFile(file, target, secret, first, last);
  });
}

void CPDFProcessor::PDF2Text(const char* input, const char* password, long page, double x1, double y1, double x2,
                             double y2, wchar_t** text) const {
  Guarded([&] {
    const std::string file = RequiredText(input);
    Require(text != nullptr);
    const std::string secret = OptionalText(password);
    const std::int32_t index = Int32(page);
    std::u16string region;
    content::CPDF2Text().ExtractRegionToString(file, secret, region, index, x1, y1, x2, y2);
    *text = NewReturnedText(region);
  });
}

void CPDFProcessor::ExtractAllBookmarks(const char* input, const char* password, wchar_t** xml) const {
  Guarded([&] {
    const std::string file = RequiredText(input);
    Require(xml != nullptr);
    *xml = NewReturnedText(ExportBookmarksXml(file, OptionalText(password)));
  });
}

void CPDFProcessor::ExtractAllHyperlinks(const char* input, const char* password, wchar_t** xml) const {
  Guarded([&] {
    const std::string file = RequiredText(input);
    Require(xml != nullptr);
    *xml = NewReturnedText(content::ExportHyperlinksXml(file, OptionalText(password)));
  });
}

void CPDFProcessor::PrintToPhysicalPrinter(const char* input, const char* printer, long firstPage, long lastPage,
                                           long copies, int fitToPage) const {
  Guarded([&] {
    const std::string file = RequiredText(input);
    const PrintRequest request{PresentText(printer), Int32(firstPage), Int32(lastPage), Int32(copies), Flag(fitToPage)};
    PrintThroughPrinterComponent(file, request);
  });
}

}  // namespace zel::pivra::processor
