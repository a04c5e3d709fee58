// The markup annotations: each page of a range gets one. Every one is optimised afterwards.
#include <pivra/PDFProcessor.h>

#include "facade/Arguments.h"
#include "facade/CPDFProcessorImpl.h"
#include "facade/Road.h"

namespace zel::pivra::processor {

using facade::Flag;
using facade::Guarded;
using facade::Int32;
using facade::NotYetAvailable;
using facade::PageIndex;
using facade::PresentWide;
using facade::ProduceOutput;
using facade::RequiredText;
using facade::RequiredWide;
using facade::UInt32;

namespace {

// Notes and attachments are placed by their icon's top-left corner; the icon is 10 points square.
constexpr double kIconSize = 10;

}  // namespace

void CPDFProcessor::AddHyperlink(const char* input, const char* output, long firstPage, long lastPage, double x1,
                                 double y1, double x2, double y2, const wchar_t* uri, prcAnnotBorderStyle border,
                                 unsigned long color) const {
  Guarded([&] {
    const std::string result = RequiredText(output);
    ProduceOutput(*impl_, result, {}, [&](const std::string& out) {
      NotYetAvailable(RequiredText(input), out, PageIndex(firstPage), PageIndex(lastPage), x1, y1, x2, y2,
                      RequiredWide(uri), border, UInt32(color));
    });
  });
}

void CPDFProcessor::AddSquareCircle(const char* input, const char* output, long firstPage, long lastPage, double x1,
                                    double y1, double x2, double y2, double borderWidth, const wchar_t* contents,
                                    const wchar_t* title, const wchar_t* subject, int square,
                                    unsigned long interiorColor, unsigned long borderColor, long opacity) const {
  Guarded([&] {
    const std::string result = RequiredText(output);
    ProduceOutput(*impl_, result, {}, [&](const std::string& out) {
      NotYetAvailable(RequiredText(input), out, PageIndex(firstPage), PageIndex(lastPage), x1, y1, x2, y2, borderWidth,
                      PresentWide(contents), PresentWide(title), PresentWide(subject), Flag(square),
                      UInt32(interiorColor), UInt32(borderColor), Int32(opacity));
    });
  });
}

void CPDFProcessor::AddNote(const char* input, const char* output, long firstPage, long lastPage, double x, double y,
                            const wchar_t* contents, const wchar_t* title, const wchar_t* subject, prcNoteIcon icon,
                            unsigned long color, int open) const {
  Guarded([&] {
    const std::string result = RequiredText(output);
    ProduceOutput(*impl_, result, {}, [&](const std::string& out) {
      NotYetAvailable(RequiredText(input), out, PageIndex(firstPage), PageIndex(lastPage), x, y, x + kIconSize,
                      y + kIconSize, RequiredWide(contents), PresentWide(title), PresentWide(subject), icon,
                      UInt32(color), Flag(open));
    });
  });
}

void CPDFProcessor::AddAttachment(const char* input, const char* output, long firstPage, long lastPage, double x,
                                  double y, const wchar_t* filePath, const wchar_t* title, const wchar_t* subject,
                                  const wchar_t* contents, prcAttachIcon icon, unsigned long color) const {
  Guarded([&] {
    const std::string result = RequiredText(output);
    ProduceOutput(*impl_, result, {}, [&](const std::string& out) {
      NotYetAvailable(RequiredText(input), out, PageIndex(firstPage), PageIndex(lastPage), x, y, x + kIconSize,
                      y + kIconSize, RequiredWide(filePath), PresentWide(title), PresentWide(subject),
                      PresentWide(contents), icon, UInt32(color));
    });
  });
}

void CPDFProcessor::AddRubberStamp(const char* input, const char* output, long firstPage, long lastPage, double x1,
                                   double y1, double x2, double y2, const wchar_t* contents, const wchar_t* title,
                                   const wchar_t* subject, prcStampIcon icon, unsigned long color) const {
  Guarded([&] {
    const std::string result = RequiredText(output);
    ProduceOutput(*impl_, result, {}, [&](const std::string& out) {
      NotYetAvailable(RequiredText(input), out, PageIndex(firstPage), PageIndex(lastPage), x1, y1, x2, y2,
                      PresentWide(contents), PresentWide(title), PresentWide(subject), icon, UInt32(color));
    });
  });
}

void CPDFProcessor::AddFreeText(const char* input, const char* output, long firstPage, long lastPage, double x,
                                double y, const wchar_t* text, const wchar_t* title, const wchar_t* subject,
                                double fontSize, prcDefaultFont font, unsigned long color) const {
  Guarded([&] {
    const std::string result = RequiredText(output);
    ProduceOutput(*impl_, result, {}, [&](const std::string& out) {
      NotYetAvailable(RequiredText(input), out, PageIndex(firstPage), PageIndex(lastPage), x, y, RequiredWide(text),
                      PresentWide(title), PresentWide(subject), fontSize, font, UInt32(color));
    });
  });
}

}  // namespace zel::pivra::processor
