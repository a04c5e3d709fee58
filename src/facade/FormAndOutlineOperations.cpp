// Interactive content: the form text field, document scripts, and bookmarks. Every one is
// optimised afterwards.
#include <pivra/PDFProcessor.h>

#include "facade/Arguments.h"
#include "facade/CPDFProcessorImpl.h"
#include "facade/Road.h"

namespace zel::pivra::processor {

using facade::Flag;
using facade::Guarded;
using facade::Int32;
using facade::NotYetAvailable;
using facade::OptionalText;
using facade::PresentWide;
using facade::ProduceOutput;
using facade::RequiredText;
using facade::RequiredWide;

void CPDFProcessor::AddAcroFormTextField(const char* input, const char* output, double left, double top, double right,
                                         double bottom, const char* fieldName) const {
  Guarded([&] {
    const std::string result = RequiredText(output);
    ProduceOutput(*impl_, result, {}, [&](const std::string& out) {
      NotYetAvailable(RequiredText(input), out, left, top, right, bottom, RequiredText(fieldName));
    });
  });
}

void CPDFProcessor::AddDocumentJavaScript(const char* input, const char* output, const wchar_t* script,
                                          prcJSDocActionType event) const {
  Guarded([&] {
    const std::string result = RequiredText(output);
    ProduceOutput(*impl_, result, {}, [&](const std::string& out) {
      NotYetAvailable(RequiredText(input), out, RequiredWide(script), event);
    });
  });
}

void CPDFProcessor::AddDateTimeTextForPrint(const char* input, const char* output, const wchar_t* script, double left,
                                            double top, double right, double bottom, const char* fieldName) const {
  Guarded([&] {
    const std::string result = RequiredText(output);
    ProduceOutput(*impl_, result, {}, [&](const std::string& out) {
      NotYetAvailable(RequiredText(input), out, PresentWide(script), left, top, right, bottom, RequiredText(fieldName));
    });
  });
}

void CPDFProcessor::AppendBookmark(const char* input, const char* output, const wchar_t* title, long depth, long page,
                                   prcZoomType zoom, int open) const {
  Guarded([&] {
    // Depth and page are the body's to judge: a depth or page that finds nothing is its failure.
    const std::string result = RequiredText(output);
    ProduceOutput(*impl_, result, {}, [&](const std::string& out) {
      NotYetAvailable(RequiredText(input), out, RequiredWide(title), Int32(depth), Int32(page), zoom, Flag(open));
    });
  });
}

void CPDFProcessor::DeleteAllBookmarks(const char* input, const char* output, const char* password) const {
  Guarded([&] {
    const std::string result = RequiredText(output);
    ProduceOutput(*impl_, result, {},
                  [&](const std::string& out) { NotYetAvailable(RequiredText(input), out, OptionalText(password)); });
  });
}

}  // namespace zel::pivra::processor
