// Interactive content: the form text field, document scripts, and bookmarks. Every one is
// optimised afterwards.
#include <pivra/PDFProcessor.h>

#include "facade/Arguments.h"
#include "facade/CPDFProcessorImpl.h"
#include "facade/Road.h"
#include "marking/bookmarks/Bookmarks.h"
#include "marking/forms/Forms.h"

namespace zel::pivra::processor {

using facade::Flag;
using facade::Guarded;
using facade::Int32;
using facade::OptionalText;
using facade::PresentWide;
using facade::ProduceOutput;
using facade::RequiredText;
using facade::RequiredWide;

void CPDFProcessor::AddAcroFormTextField(const char* input, const char* output, double left, double top, double right,
                                         double bottom, const char* fieldName) const {
  Guarded([&] {
    const std::string source = RequiredText(input);
    const std::string result = RequiredText(output);
    // The field name is a narrow text that must not be empty, and its bytes are passed on as
    // given.
    const std::string name = RequiredText(fieldName);
    ProduceOutput(*impl_, result, {source}, [&](const std::string& out) {
      // The rectangle is handed over in the order left, top, right, bottom. The four numbers are
      // not compared here, so a right edge smaller than the left one reaches the body as it is.
      marking::AddTextField(source, out, {left, top, right, bottom}, name);
    });
  });
}

void CPDFProcessor::AddDocumentJavaScript(const char* input, const char* output, const wchar_t* script,
                                          prcJSDocActionType event) const {
  Guarded([&] {
    const std::string source = RequiredText(input);
    const std::string result = RequiredText(output);
    // A script must have at least one character. `event` is passed on without a check of its
    // value.
    const std::u16string text = RequiredWide(script);
    ProduceOutput(*impl_, result, {source},
                  [&](const std::string& out) { marking::AddDocumentAction(source, out, text, event); });
  });
}

void CPDFProcessor::AddDateTimeTextForPrint(const char* input, const char* output, const wchar_t* script, double left,
                                            double top, double right, double bottom, const char* fieldName) const {
  Guarded([&] {
    const std::string source = RequiredText(input);
    const std::string result = RequiredText(output);
    // An empty script is accepted here, unlike in AddDocumentJavaScript, and reaches the body as
    // an empty text. Only null is refused.
    const std::u16string text = PresentWide(script);
    const std::string name = RequiredText(fieldName);
    ProduceOutput(*impl_, result, {source}, [&](const std::string& out) {
      marking::AddPrintDateTimeField(source, out, text, {left, top, right, bottom}, name);
    });
  });
}

void CPDFProcessor::AppendBookmark(const char* input, const char* output, const wchar_t* title, long depth, long page,
                                   prcZoomType zoom, int open) const {
  Guarded([&] {
    // Depth and page are the body's to judge: a depth or page that finds nothing is its failure.
    const std::string source = RequiredText(input);
    const std::string result = RequiredText(output);
    // The page goes through Int32 and not PageIndex, so a negative one is not refused here: -1
    // arrives in the item as 4294967295. The first conversion still matters, because it stops a
    // 64-bit value from being cut down to a page that happens to exist. The title must not be
    // empty, and any nonzero `open` gives an open item.
    const marking::OutlineItem item{RequiredWide(title), Int32(depth), static_cast<std::uint32_t>(Int32(page)), zoom,
                                    Flag(open) ? marking::ItemState::kOpen : marking::ItemState::kClosed};
    ProduceOutput(*impl_, result, {source},
                  [&](const std::string& out) { marking::AppendOutlineItem(source, out, item); });
  });
}

void CPDFProcessor::DeleteAllBookmarks(const char* input, const char* output, const char* password) const {
  Guarded([&] {
    const std::string source = RequiredText(input);
    const std::string result = RequiredText(output);
    // A null password counts as an empty one, so callers whose document needs none can pass null.
    // This is the only operation in this group that takes a password.
    const std::string secret = OptionalText(password);
    // The password is handed to the body alone, as ProduceOutput has no parameter for it in this
    // call.
    ProduceOutput(*impl_, result, {source},
                  [&](const std::string& out) { marking::RemoveOutlines(source, out, secret); });
  });
}

}  // namespace zel::pivra::processor
