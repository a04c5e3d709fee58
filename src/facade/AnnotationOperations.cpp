// The markup annotations: each page of a range gets one. Every one is optimised afterwards.
#include <pivra/PDFProcessor.h>

#include "facade/Arguments.h"
#include "facade/CPDFProcessorImpl.h"
#include "facade/Road.h"
#include "marking/annotations/Annotations.h"

namespace zel::pivra::processor {

using facade::Flag;
using facade::Guarded;
using facade::Int32;
using facade::PageIndex;
using facade::PresentWide;
using facade::ProduceOutput;
using facade::RequiredText;
using facade::RequiredWide;
using facade::UInt32;
using marking::AnnotationTarget;
using marking::AnnotationTexts;
using marking::UserRect;

namespace {

// Notes and attachments are placed by their icon's top-left corner; the icon is 10 points square.
constexpr double kIconSize = 10;

// Checks the four arguments that all the annotation operations share and gathers them into one
// value. PageIndex has refused negative pages before the casts, so turning the pages unsigned
// can't change their value. Whether the first page comes after the last, or either lies beyond the
// end of the document, is not looked at here.
AnnotationTarget Target(const char* input, const char* output, long firstPage, long lastPage) {
  return {RequiredText(input),
          RequiredText(output),
          {static_cast<std::uint32_t>(PageIndex(firstPage)), static_cast<std::uint32_t>(PageIndex(lastPage))}};
}

// Runs the body for the target's output, optimised afterwards when the processor says so.
template <class Body>
void ProduceAnnotated(const CPDFProcessorImpl& settings, const AnnotationTarget& target, Body&& body) {
  // The target's input is listed beside the output path, and the lambda receives the path that the
  // body has to write to.
  ProduceOutput(settings, target.output, {target.input}, [&](const std::string& out) {
    // The body takes a whole AnnotationTarget, so a copy carries the path handed in as its output
    // while input and pages stay the same. Passing the original target on would make the body
    // write straight to the caller's output path.
    AnnotationTarget staged = target;
    staged.output = out;
    body(staged);
  });
}

}  // namespace

void CPDFProcessor::AddHyperlink(const char* input, const char* output, long firstPage, long lastPage, double x1,
                                 double y1, double x2, double y2, const wchar_t* uri, prcAnnotBorderStyle border,
                                 unsigned long color) const {
  Guarded([&] {
    const AnnotationTarget target = Target(input, output, firstPage, lastPage);
    // The address and the colour are converted before ProduceAnnotated is called, so a null or
    // empty address, or a colour wider than 32 bits, fails before any output is begun.
    const std::u16string address = RequiredWide(uri);
    const std::uint32_t colour = UInt32(color);
    ProduceAnnotated(*impl_, target, [&](const AnnotationTarget& to) {
      marking::AddLinkAnnotation(to, {x1, y1, x2, y2}, address, border, colour);
    });
  });
}

void CPDFProcessor::AddSquareCircle(const char* input, const char* output, long firstPage, long lastPage, double x1,
                                    double y1, double x2, double y2, double borderWidth, const wchar_t* contents,
                                    const wchar_t* title, const wchar_t* subject, int square,
                                    unsigned long interiorColor, unsigned long borderColor, long opacity) const {
  Guarded([&] {
    const AnnotationTarget target = Target(input, output, firstPage, lastPage);
    // Contents, title and subject may each be empty but not null. A caller with nothing to say
    // passes an empty text.
    const AnnotationTexts texts{PresentWide(contents), PresentWide(title), PresentWide(subject)};
    // Any nonzero `square` selects the square and 0 the circle. Opacity is only checked to fit 32
    // bits, and the border width is passed on as given, so their ranges are not judged here.
    const marking::SquareCircleStyle style{Flag(square) ? marking::Shape::kSquare : marking::Shape::kCircle,
                                           borderWidth, UInt32(interiorColor), UInt32(borderColor), Int32(opacity)};
    ProduceAnnotated(*impl_, target, [&](const AnnotationTarget& to) {
      marking::AddSquareCircleAnnotation(to, {x1, y1, x2, y2}, texts, style);
    });
  });
}

void CPDFProcessor::AddNote(const char* input, const char* output, long firstPage, long lastPage, double x, double y,
                            const wchar_t* contents, const wchar_t* title, const wchar_t* subject, prcNoteIcon icon,
                            unsigned long color, int open) const {
  Guarded([&] {
    const AnnotationTarget target = Target(input, output, firstPage, lastPage);
    // A note must have contents that are not empty, unlike the other texts, which may be empty.
    const AnnotationTexts texts{RequiredWide(contents), PresentWide(title), PresentWide(subject)};
    const std::uint32_t colour = UInt32(color);
    ProduceAnnotated(*impl_, target, [&](const AnnotationTarget& to) {
      // The rectangle is made by adding the icon size to both coordinates: x = 100 and y = 50 give
      // the corners (100, 50) and (110, 60). The caller can't choose another size.
      marking::AddTextAnnotation(to, UserRect{x, y, x + kIconSize, y + kIconSize}, texts, icon, colour, Flag(open));
    });
  });
}

void CPDFProcessor::AddAttachment(const char* input, const char* output, long firstPage, long lastPage, double x,
                                  double y, const wchar_t* filePath, const wchar_t* title, const wchar_t* subject,
                                  const wchar_t* contents, prcAttachIcon icon, unsigned long color) const {
  Guarded([&] {
    const AnnotationTarget target = Target(input, output, firstPage, lastPage);
    // The file to attach must be named by a text that is not empty. It is checked here only as a
    // text; whether the file exists is not asked.
    const std::u16string path = RequiredWide(filePath);
    // The parameters arrive as title, subject, contents, but AnnotationTexts takes the contents
    // first. All three have the same type, so the compiler would not notice if they were swapped.
    const AnnotationTexts texts{PresentWide(contents), PresentWide(title), PresentWide(subject)};
    const std::uint32_t colour = UInt32(color);
    ProduceAnnotated(*impl_, target, [&](const AnnotationTarget& to) {
      marking::AddFileAttachmentAnnotation(to, UserRect{x, y, x + kIconSize, y + kIconSize}, path, texts, icon, colour);
    });
  });
}

void CPDFProcessor::AddRubberStamp(const char* input, const char* output, long firstPage, long lastPage, double x1,
                                   double y1, double x2, double y2, const wchar_t* contents, const wchar_t* title,
                                   const wchar_t* subject, prcStampIcon icon, unsigned long color) const {
  Guarded([&] {
    const AnnotationTarget target = Target(input, output, firstPage, lastPage);
    // The stamp's look comes from `icon`, so all three texts may be empty; only null is refused.
    const AnnotationTexts texts{PresentWide(contents), PresentWide(title), PresentWide(subject)};
    const std::uint32_t colour = UInt32(color);
    ProduceAnnotated(*impl_, target, [&](const AnnotationTarget& to) {
      marking::AddStampAnnotation(to, {x1, y1, x2, y2}, texts, icon, colour);
    });
  });
}

void CPDFProcessor::AddFreeText(const char* input, const char* output, long firstPage, long lastPage, double x,
                                double y, const wchar_t* text, const wchar_t* title, const wchar_t* subject,
                                double fontSize, prcDefaultFont font, unsigned long color) const {
  Guarded([&] {
    const AnnotationTarget target = Target(input, output, firstPage, lastPage);
    // The text to show travels as the contents of the annotation and is the one text here that
    // must not be empty.
    const AnnotationTexts texts{RequiredWide(text), PresentWide(title), PresentWide(subject)};
    const marking::FreeTextStyle style{fontSize, font, UInt32(color)};
    // Only the point x, y is passed, with no rectangle as in the other operations, so the extent
    // of the text is not fixed at this level.
    ProduceAnnotated(*impl_, target,
                     [&](const AnnotationTarget& to) { marking::AddFreeTextAnnotation(to, x, y, texts, style); });
  });
}

}  // namespace zel::pivra::processor
