/*
 * A signature field is added to the first page of a document and the result is signed. The work
 * has two phases: an incremental update writes the field, its widget and a signature value with a
 * zero-filled hole into a staged file, and then SignDocument works on that finished file, guided
 * by the recorded hole positions. The signing context and the hole are shared by both phases. The
 * staged file is committed only at the very end.
 */
#include <pivra/PDFProcessor.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "marking/NumberText.h"
#include "marking/ObjectText.h"
#include "marking/annotations/AnnotationFrame.h"
#include "marking/drawing/DisplayedPage.h"
#include "marking/images/BitmapFileImage.h"
#include "marking/images/BmpReader.h"
#include "marking/signing/SignDocument.h"
#include "marking/signing/SignatureAppearance.h"
#include "marking/signing/SignatureForm.h"
#include "marking/signing/Signing.h"
#include "objects/ZosSink.h"
#include "processor/core/LocalDateTime.h"
#include "processor/core/ReadFileToBuffer.h"
#include "processor/writing/StagedOutput.h"

namespace zel::pivra::marking {
namespace {

using processor::CObjectsWriter;
using processor::CPDFProcException;
using processor::prcResult;

// A visible signature needs its picture: one that cannot be read is refused before anything is written.
void CheckSignatureBitmap(const std::string& path) {
  std::vector<char> data;
  std::optional<Bitmap> bitmap;
  if (processor::ReadFileToBuffer(path, data)) bitmap = ReadBmp(std::string_view(data.data(), data.size()));
  // A missing file, an unreadable one and an undecodable one all end in the same exception.
  if (!bitmap || bitmap->width == 0 || bitmap->height == 0) throw CPDFProcException(prcResult::kInvalidParameter);
}

// Where the widget lies in the page's own space, and its normal appearance.
struct Widget {
  // These defaults serve the invisible signature: an empty rectangle, and 0 for no appearance.
  std::string rect = "0 0 0 0";
  std::uint32_t appearance = 0;
};

// The picture stands on the page as displayed, like a stamp: its top-left corner at the given place, upright.
Widget WriteVisibleAppearance(CObjectsWriter& writer, const SignatureRequest& request, const DisplayedPage& page,
                              const SignatureResources& resources) {
  const double left = request.left;
  // The request measures down from the top of the displayed page, whereas y runs upward here: 100
  // down on a height of 842 gives 742.
  const double top = page.height - request.top;
  const ImageExtent image = WriteBitmapFileAsImage(writer, request.bitmap, request.scalePercent, left, top);
  // The file is read a second time here, so it can still fail after the earlier check has passed.
  if (image.number == 0) throw CPDFProcException(prcResult::kInvalidParameter);
  const SignatureSize size{image.right - left, top - image.bottom};
  const Matrix& map = page.toPage;
  // The box starts inside out, so the first mapped corner replaces all four values.
  double box[4] = {1e300, 1e300, -1e300, -1e300};
  for (const double x : {left, image.right}) {
    for (const double y : {image.bottom, top}) {
      // All four corners are mapped because a rotated page swaps or reverses the axes; taking the
      // least and greatest coordinates keeps the rectangle in left, bottom, right, top order.
      const double pageX = map.a * x + map.c * y + map.e;
      const double pageY = map.b * x + map.d * y + map.f;
      box[0] = std::min(box[0], pageX), box[1] = std::min(box[1], pageY);
      box[2] = std::max(box[2], pageX), box[3] = std::max(box[3], pageY);
    }
  }
  const std::uint32_t picture = WriteSignatureImageForm(writer, image.number, size);
  const std::uint32_t layers = WriteSignatureLayerAppearance(writer, size, resources.blank, resources.unknown, picture);
  // Only the turning part of the map is kept. The shift is already contained in the rectangle.
  const Matrix upright{map.a, map.b, map.c, map.d, 0, 0};
  return {FormatReal2(box[0]) + " " + FormatReal2(box[1]) + " " + FormatReal2(box[2]) + " " + FormatReal2(box[3]),
          WriteSignatureFrameAppearance(writer, size, upright, layers)};
}

// The signature value, with a hole of zeros for the signature and the ByteRange line to complete.
std::uint32_t WriteSignatureValue(CObjectsWriter& writer, const SignatureRequest& request, std::u16string_view signer,
                                  const std::string& date, SignatureHole& hole) {
  const std::uint32_t number = writer.BeginNewObject();
  objects::ZosSink& sink = writer.Sink();
  std::string text = "<<\n/Type /Sig\n/Name " + Utf16TextString(signer) + "\n/Reason " +
                     Utf16TextString(request.reason) + "\n/Location " + Utf16TextString(request.location) + "\n";
  if (!request.contact.empty()) text += "/ContactInfo " + Utf16TextString(request.contact) + "\n";
  sink.Append(text + "/M " + LiteralString(date) +
              "\n/Filter /Adobe.PPKLite\n/SubFilter /adbe.pkcs7.detached\n/Contents ");
  // The positions are offsets in the output file and are taken right around the hex string, so the
  // hole includes its angle brackets and spans hole.size + 2 bytes.
  hole.start = writer.Output().Position();
  sink.Append("<" + std::string(hole.size, '0') + ">");
  hole.end = writer.Output().Position();
  // Built only now because the line depends on where the hole starts and ends.
  const std::string ranges = ByteRangeLine(hole);
  // The added 1 is the line break written before the ranges. It must change along with the text
  // appended below, or the recorded offset points to the wrong bytes.
  hole.placeholder = hole.end + 1 + ranges.find(kRangeLengthPlaceholder);
  sink.Append("\n" + ranges + "\n>>");
  writer.EndObject();
  return number;
}

// The widget carries the value too: readers that look for the signature on the widget find it there.
std::uint32_t WriteWidget(CObjectsWriter& writer, const Widget& widget, const std::string& date, std::uint32_t page,
                          std::uint32_t field, std::uint32_t value) {
  std::string text = "<<\n/Type /Annot\n/Subtype /Widget\n/Rect [ " + widget.rect +
                     " ]\n/F 4\n/BS << /S /U >>\n/C [ 0.7529 0.7529 0.7529 ]\n/M " + LiteralString(date) + "\n";
  // Without an appearance the entry is left out, as a reference to object 0 would name nothing.
  if (widget.appearance != 0) text += "/AP << /N " + Reference(widget.appearance) + " >>\n";
  return WriteNewObject(
      writer, text + "/P " + Reference(page) + "\n/Parent " + Reference(field) + "\n/V " + Reference(value) + "\n>>");
}

void WriteSignatureField(CObjectsWriter& writer, std::uint32_t field, const SignatureResources& resources,
                         std::uint32_t widget, std::uint32_t value) {
  // The font's resource name is made from its object number, so object 12 is /FT12. The default
  // appearance and the resources must use the same name.
  const std::string font = "/FT" + std::to_string(resources.font);
  // Fills the number reserved before the form and the widget were written, both of which needed it
  // first.
  writer.WriteObject(field);
  writer.Sink().Append("<<\n/FT /Sig \n/T " + LiteralString(resources.fieldName) + "\n/Ff 0 \n/DA (" + font +
                       " 0 Tf 0 g)\n/DR << /Font << " + font + " " + Reference(resources.font) + " >> >> \n/Kids [ " +
                       Reference(widget) + " ] \n/V " + Reference(value) + " \n>> \n");
  writer.EndObject();
}

}  // namespace

void AddSignatureField(const SignatureRequest& request) {
  RunMarkingBody([&] {
    const Visibility visibility = request.visible ? Visibility::kVisible : Visibility::kInvisible;
    // Comes before the staged output is set up, so a bad picture leaves nothing begun.
    if (request.visible) CheckSignatureBitmap(request.bitmap);
    processor::StagedOutput staged(request.output, {request.input});
    // The clock is read once, so the dates in the value and the widget and the time given to
    // SignDocument agree.
    const core::LocalDateTime now;
    const std::string date = now.GetPDFDateString();
    // Declared outside the block below because signing needs both the context and the hole after
    // the update is gone.
    std::optional<SigningContext> context;
    SignatureHole hole;
    {
      // The block ends the update's life before SignDocument opens the same staged path.
      processor::IncrementalUpdate update(request.input, staged.Path(), {.pages = true, .form = true});
      if (update.PageCount() == 0) throw CPDFProcException(prcResult::kInvalidParameter);
      const processor::PageEntry& page = PagesInRange(update, {0, 0}).front();
      const DisplayedPage displayed = GetDisplayedPage(GetPageGeometry(update.Doc(), page));
      context.emplace(request.identity);
      const std::u16string signer = context->ExtractSigner();
      // The room for the signature has to be known before the value is written, since the hole's
      // size is fixed from then on. The trial signature supplies it.
      hole.size = context->MeasureTrialSignature();

      CObjectsWriter& writer = update.Writer();
      // Reserved first because the form and the widget refer to the field, while the field's own
      // body needs the widget and value numbers that come later.
      const std::uint32_t field = writer.ReserveObject();
      const SignatureResources resources = JoinSignatureForm(update, field, visibility);
      // An invisible request takes the default widget and never touches the picture.
      const Widget widget = request.visible ? WriteVisibleAppearance(writer, request, displayed, resources) : Widget{};
      const std::uint32_t value = WriteSignatureValue(writer, request, signer, date, hole);
      const std::uint32_t annotation = WriteWidget(writer, widget, date, page.number, field, value);
      WriteSignatureField(writer, field, resources, annotation, value);
      AddPageAnnotation(update, page, annotation);
      update.Commit();
    }
    // Signing follows the update's commit, because the signature covers the bytes around the hole
    // and those must be final.
    SignDocument(*context, staged.Path(), hole, now.GetTime());
    // Last on purpose: an exception in any step above skips it.
    staged.Commit();
  });
}

}  // namespace zel::pivra::marking
