// Drawing on pages: page text, stamps, watermarks, and the digital signature. Only the page text
// is optimised afterwards: stamps, watermarks and signatures keep their update as written.
#include <pivra/PDFProcessor.h>

#include "facade/Arguments.h"
#include "facade/CPDFProcessorImpl.h"
#include "facade/Road.h"
#include "marking/drawing/Drawing.h"
#include "marking/signing/Signing.h"
#include "marking/watermarks/Watermark.h"
#include "processor/core/TextConversion.h"

namespace zel::pivra::processor {

using facade::Flag;
using facade::Guarded;
using facade::Int32;
using facade::PresentText;
using facade::PresentWide;
using facade::ProduceOutput;
using facade::RequiredText;
using facade::RequiredWide;
using facade::UInt32;

void CPDFProcessor::AddPDFText(const char* input, const char* output, long firstPage, long lastPage, double x, double y,
                               const wchar_t* text, double fontSize, prcDefaultFont font, unsigned long color) const {
  Guarded([&] {
    const std::string source = RequiredText(input);
    const std::string result = RequiredText(output);
    // The text must not be empty. It is converted together with the pages and the colour before
    // ProduceOutput starts, so a bad argument stops the call before any output work.
    const std::u16string line = RequiredWide(text);
    // The body judges the page range itself, so negative pages pass here and are refused there.
    const marking::PageRange range{static_cast<std::uint32_t>(Int32(firstPage)),
                                   static_cast<std::uint32_t>(Int32(lastPage))};
    // Only the colour is checked, for its width; size and font go to the body as given.
    const marking::PageTextStyle style{fontSize, font, UInt32(color)};
    ProduceOutput(*impl_, result, {source},
                  [&](const std::string& out) { marking::AddTextToPages(source, out, range, x, y, line, style); });
  });
}

void CPDFProcessor::AddStamp(const char* input, const char* output, const char* stampFile, int firstPageOnly,
                             prnStampHPosition horizontal, prnStampVPosition vertical, prnStampZOrder order,
                             double horizontalOffset, double verticalOffset, unsigned long reserved,
                             unsigned long scalePercent) const {
  Guarded([&] {
    const std::string source = RequiredText(input);
    const std::string result = RequiredText(output);
    const std::string picture = RequiredText(stampFile);
    // The result is dropped on purpose: the call is made for its check alone, so a reserved value
    // wider than 32 bits is refused although no value of it is used.
    UInt32(reserved);
    const marking::StampPlacement placement{horizontal, vertical, horizontalOffset, verticalOffset,
                                            static_cast<std::int32_t>(UInt32(scalePercent))};
    // The body gets the caller's output path directly and does not go through ProduceOutput, so
    // the processor's optimisation flag has no part in this operation. Any nonzero `firstPageOnly`
    // limits the stamp to the first page.
    marking::AddStampPages(source, result, picture,
                           Flag(firstPageOnly) ? marking::StampPages::kFirstOnly : marking::StampPages::kAll, placement,
                           order);
  });
}

void CPDFProcessor::AddWatermark(const char* input, const char* output, prnWmarkHPosition horizontal,
                                 prnWmarkVPosition vertical, prnWmarkZOrder order, prnWmarkAlignment alignment,
                                 double horizontalOffset, double verticalOffset, int firstPageOnly,
                                 const wchar_t* fontFace, long fontSize, long fontOptions, long angle,
                                 unsigned long color, long opacity, int outline, const wchar_t* text) const {
  Guarded([&] {
    const std::string source = RequiredText(input);
    const std::string result = RequiredText(output);
    // The style is filled field by field because its values need different checks. Each conversion
    // can throw, and all of them run before the marking call, so a refused argument leaves the
    // output path untouched.
    marking::WatermarkStyle style;
    style.face = RequiredWide(fontFace);
    const std::u16string lines = RequiredWide(text);
    style.size = Int32(fontSize);
    // The options arrive as a signed number but are kept as unsigned bits. Going through Int32
    // first refuses values beyond 32 bits, and the cast then keeps the bit pattern, so -1 becomes
    // 0xFFFFFFFF.
    style.fontOptions = static_cast<std::uint32_t>(Int32(fontOptions));
    style.angle = Int32(angle);
    style.colour = UInt32(color);
    // Opacity, like size and angle, is only checked to fit 32 bits. Limits such as a highest
    // opacity are not applied at this level.
    style.opacity = Int32(opacity);
    style.outline = Flag(outline);
    style.order = order;
    const marking::WatermarkPlacement placement{horizontal, vertical, alignment, horizontalOffset, verticalOffset};
    // The output path is passed on directly here as well, with the style and the placement kept as
    // separate values.
    marking::AddWatermarkPages(
        source, result, Flag(firstPageOnly) ? marking::WatermarkPages::kFirstOnly : marking::WatermarkPages::kAll,
        placement, style, lines);
  });
}

void CPDFProcessor::AddDigitalSignature(const char* input, const char* output, const wchar_t* identityFile,
                                        const wchar_t* identityPassword, const wchar_t* contact,
                                        const wchar_t* location, const wchar_t* reason, int visible, long scalePercent,
                                        double left, double top, const char* bitmapFile) const {
  Guarded([&] {
    marking::SignatureRequest request;
    request.input = RequiredText(input);
    request.output = RequiredText(output);
    // Both texts must not be empty, so an identity file without a password is refused. They are
    // turned from wide characters into UTF-16 and then into UTF-8, which keeps characters outside
    // ASCII intact.
    request.identity = {WideToUtf8(RequiredWide(identityFile)), WideToUtf8(RequiredWide(identityPassword))};
    // Contact, location and reason may be empty but not null, so a caller who wants to leave one
    // out passes an empty text.
    request.contact = PresentWide(contact);
    request.location = PresentWide(location);
    request.reason = PresentWide(reason);
    request.visible = Flag(visible);
    request.scalePercent = Int32(scalePercent);
    request.left = left;
    request.top = top;
    // The bitmap path must not be null even when the signature is not visible; an empty text
    // passes the check.
    request.bitmap = PresentText(bitmapFile);
    // The request carries its own input and output paths, and the body alone produces the file.
    AddSignatureField(request);
  });
}

}  // namespace zel::pivra::processor
