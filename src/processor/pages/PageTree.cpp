#include "processor/pages/PageTree.h"

#include <pivra/PDFProcessor.h>

#include <cmath>

#include "objects/Limits.h"

namespace zel::pivra::processor {

using objects::ZosArray;
using objects::ZosDict;
using objects::ZosDoc;
using objects::ZosObjPtr;

namespace {

[[noreturn]] void InvalidFormat() { throw CPDFProcException(prcResult::kInvalidFileFormat); }

}  // namespace

ZosObjPtr FindInheritedAttribute(ZosDoc& doc, const ZosObjPtr& page, std::string_view key) {
  ZosObjPtr node = page;
  for (int depth = 0; node && node->Is<ZosDict>() && depth <= objects::limits::kMaxTreeDepth; ++depth) {
    if (ZosObjPtr value = doc.Get(node, key)) return value;
    node = doc.Get(node, "Parent");
  }
  return nullptr;
}

namespace {

// A rectangle [x1 y1 x2 y2] with any two opposite corners, normalised. Raises -4 when one of its first four
// elements, each direct or indirect, is not a number.
CZDOCRect ReadBox(ZosDoc& doc, const ZosObjPtr& array) {
  double edges[4] = {};
  for (std::size_t i = 0; i < 4; ++i) {
    const ZosObjPtr edge = doc.Resolve(array, array->As<ZosArray>()->Get(i));
    if (!edge || !edge->GetNumber(edges[i])) InvalidFormat();
  }
  CZDOCRect box(static_cast<float>(edges[0]), static_cast<float>(edges[3]), static_cast<float>(edges[2]),
                static_cast<float>(edges[1]));
  box.NormalizeRect();
  return box;
}

}  // namespace

CZDOCRect GetPageBox(ZosDoc& doc, const ZosObjPtr& page) {
  const ZosObjPtr media = FindInheritedAttribute(doc, page, "MediaBox");
  const auto* mediaArray = media ? media->As<ZosArray>() : nullptr;
  if (!mediaArray || mediaArray->GetCount() < 4) InvalidFormat();
  CZDOCRect box = ReadBox(doc, media);
  // A CropBox that is not an array of four elements is left aside, as if it were absent.
  const ZosObjPtr crop = FindInheritedAttribute(doc, page, "CropBox");
  const auto* cropArray = crop ? crop->As<ZosArray>() : nullptr;
  if (cropArray && cropArray->GetCount() == 4) {
    // ISO 32000-1, 14.11.2: the crop box is clipped to the media box.
    CZDOCRect visible = box;
    if (visible &= ReadBox(doc, crop)) box = visible;
  }
  return box;
}

int GetPageRotate(ZosDoc& doc, const ZosObjPtr& page) {
  const ZosObjPtr value = FindInheritedAttribute(doc, page, "Rotate");
  double degrees = 0;
  if (!value || !value->GetNumber(degrees) || !std::isfinite(degrees)) return 0;
  // ISO 32000-1, 7.7.3.3: a multiple of 90; fmod is exact, also for values beyond every integer type.
  double turned = std::fmod(degrees, 360);
  if (turned < 0) turned += 360;
  if (turned != 0 && turned != 90 && turned != 180 && turned != 270) return 0;
  return static_cast<int>(turned);
}

CZDOCRect RotateRectForPage(int rotation, const CZDOCRect& box, const CZDOCRect& rect) {
  const float height = rotation == 90 || rotation == 270 ? box.Width() : box.Height();
  CZDOCRect result(rect.left, height - rect.top, rect.right, height - rect.bottom);
  result.NormalizeRect();
  return result;
}

CZDOCRect TransformRectForRotation(const CZDOCRect& box, const CZDOCRect& rect, int rotation) {
  switch (rotation) {
    case 90:
      return CZDOCRect(box.right - rect.top, box.bottom + rect.right, box.right - rect.bottom, box.bottom + rect.left);
    case 180:
      return CZDOCRect(box.right - rect.right, box.top - rect.bottom, box.right - rect.left, box.top - rect.top);
    case 270:
      return CZDOCRect(box.left + rect.bottom, box.top - rect.left, box.left + rect.top, box.top - rect.right);
    default:
      return CZDOCRect(rect.left + box.left, rect.top + box.bottom, rect.right + box.left, rect.bottom + box.bottom);
  }
}

}  // namespace zel::pivra::processor
