// A picture drawn on pages (ISO 32000-1, 8.9.5): written once as an image XObject, then placed on each page
// by a matrix from the unit square to its rectangle on the displayed page.
#include <algorithm>
#include <vector>

#include "marking/MarkingFrame.h"
#include "marking/NumberText.h"
#include "marking/drawing/DisplayedPage.h"
#include "marking/drawing/Drawing.h"
#include "marking/drawing/PageDrawing.h"
#include "marking/images/BmpReader.h"
#include "marking/images/ImageXObject.h"
#include "processor/core/ReadFileToBuffer.h"

namespace zel::pivra::marking {

namespace {

using processor::CPDFProcException;
using processor::prcResult;

// The image object's number, for the resource entry, and the size in pixels, for the placement.
struct Picture {
  std::uint32_t number = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

Picture WritePicture(processor::CObjectsWriter& writer, const std::string& path) {
  std::vector<char> data;
  // Both signatures tested below are two bytes long, so a shorter file can be neither format.
  if (!processor::ReadFileToBuffer(path, data) || data.size() < 2) {
    throw CPDFProcException(prcResult::kInvalidParameter);
  }
  const std::string_view bytes(data.data(), data.size());
  Picture picture;
  if (bytes.starts_with("BM")) {
    const auto bitmap = ReadBmp(bytes);
    if (!bitmap) throw CPDFProcException(prcResult::kInvalidParameter);
    // The object is begun only after the bitmap has been read, so an unreadable picture raises its
    // error before any part of an object is written. The JPEG branch keeps the same order.
    picture.number = writer.BeginNewObject();
    WriteBitmapImage(writer.Sink(), picture.number, *bitmap);
    picture.width = static_cast<std::int32_t>(bitmap->width);
    picture.height = static_cast<std::int32_t>(bitmap->height);
  } else if (bytes.starts_with("\xFF\xD8")) {
    const auto info = ParseJpegHeader(bytes);
    // A zero size is refused because ComputeScaledRect divides by both dimensions.
    if (!info || info->width == 0 || info->height == 0) throw CPDFProcException(prcResult::kInvalidParameter);
    picture.number = writer.BeginNewObject();
    WriteJpegImage(writer.Sink(), picture.number, *info, bytes);
    picture.width = static_cast<std::int32_t>(info->width);
    picture.height = static_cast<std::int32_t>(info->height);
  } else {
    throw CPDFProcException(prcResult::kInvalidParameter);
  }
  // Closes the object begun in either branch; the ones that begin none have thrown.
  writer.EndObject();
  return picture;
}

}  // namespace

// Example: 1600 x 800 pixels at 50 percent, one inch from the left and top of a 600 x 800 point
// page. The natural size is 1200 x 600, fit is 0.5, and the result is 300 x 150 with offsets of
// 36, so left 36, top 764, right 336, bottom 614.
PlacedRect ComputeScaledRect(const StampPlacement& placement, double pageWidth, double pageHeight,
                             std::int32_t pixelsWide, std::int32_t pixelsHigh) {
  // Pixels count 1/96 inch, points 1/72.
  const double naturalWidth = 0.75 * pixelsWide;
  const double naturalHeight = 0.75 * pixelsHigh;
  // Taken from the natural size, before percent applies: a picture too large for the page is first
  // fitted, and percent then scales the fitted size.
  const double fit = std::min({1.0, pageWidth / naturalWidth, pageHeight / naturalHeight});
  const double scale = placement.percent / 100.0;
  const double width = naturalWidth * scale * fit;
  const double height = naturalHeight * scale * fit;
  // Offsets shrink with the fit, so they keep their proportion to the picture, but percent does
  // not change them.
  const double dx = 72 * placement.horizontalOffset * fit;
  const double dy = 72 * placement.verticalOffset * fit;
  double left = 0;
  switch (placement.horizontal) {
    case processor::prnStampHPosition::kLeft:
      left = dx;
      break;
    case processor::prnStampHPosition::kCenter:
      left = dx + (pageWidth - width) * 0.5;
      break;
    case processor::prnStampHPosition::kRight:
      // A positive offset moves the picture inward from the right edge, while from the left or the
      // centre it moves it to the right.
      left = pageWidth - width - dx;
      break;
  }
  double bottom = 0;
  switch (placement.vertical) {
    case processor::prnStampVPosition::kTop:
      // The y axis points up, so a positive offset is subtracted here and for the middle to move
      // the picture down; from the bottom edge it moves it up.
      bottom = pageHeight - height - dy;
      break;
    case processor::prnStampVPosition::kMiddle:
      bottom = (pageHeight - height) * 0.5 - dy;
      break;
    case processor::prnStampVPosition::kBottom:
      bottom = dy;
      break;
  }
  // A percent above 100 can make the picture larger than the page. It then starts at the left or
  // bottom edge, whatever the placement and offsets say, and runs past the opposite edge.
  if (pageWidth < width) left = 0;
  if (pageHeight < height) bottom = 0;
  return {left, bottom + height, left + width, bottom};
}

void AddStampPages(const std::string& input, const std::string& output, const std::string& picturePath,
                   StampPages pages, const StampPlacement& placement, processor::prnStampZOrder order) {
  RunMarkingBody([&] {
    processor::IncrementalUpdate update(input, output, {.drawing = true});
    // Must come before the range is built: with no pages, count - 1 would wrap round to the
    // largest unsigned value.
    if (update.PageCount() == 0) throw CPDFProcException(prcResult::kInvalidParameter);
    const auto count = static_cast<std::uint32_t>(pages == StampPages::kAll ? update.PageCount() : 1);
    const auto stamped = PagesInRange(update, {0, count - 1});
    const Picture picture = WritePicture(update.Writer(), picturePath);
    // The object number in the name makes a clash with the page's own names unlikely; AddResource
    // settles one that occurs.
    const std::string base = "Im" + std::to_string(picture.number);
    const Layer layer = order == processor::prnStampZOrder::kOverContent ? Layer::kOver : Layer::kUnder;
    PageDrawing drawing(update);
    for (const auto& page : stamped) {
      const DisplayedPage displayed = GetDisplayedPage(GetPageGeometry(update.Doc(), page));
      const PlacedRect rect =
          ComputeScaledRect(placement, displayed.width, displayed.height, picture.width, picture.height);
      // Scales the unit square to the rectangle and moves it to the lower-left corner: the 300 x
      // 150 example gives 300 0 0 150 36 614.
      const Matrix place{rect.right - rect.left, 0, 0, rect.top - rect.bottom, rect.left, rect.bottom};
      const std::string name = drawing.AddResource(page, "XObject", base, picture.number);
      drawing.AddContent(page, layer, place.Then(displayed.toPage).Operands(FormatReal2) + " cm\n/" + name + " Do");
      // Comes last for the page, since both calls above still change its revision.
      update.WriteRevision(page.number);
    }
    update.Commit();
  });
}

}  // namespace zel::pivra::marking
