#include "processor/pages/PageTree.h"

#include <pivra/PDFProcessor.h>

#include "objects/Limits.h"

namespace zel::pivra::processor {

using objects::ZosArray;
using objects::ZosDict;
using objects::ZosDoc;
using objects::ZosName;
using objects::ZosObjPtr;
using objects::ZosRef;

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

// A rectangle [x1 y1 x2 y2] with any two opposite corners, normalised; false when it is not one.
bool ReadBox(const objects::ZosObj* value, CZDOCRect& box) {
  const auto* array = value ? value->As<ZosArray>() : nullptr;
  if (!array || array->GetCount() < 4) return false;
  double edges[4] = {};
  for (std::size_t i = 0; i < 4; ++i) {
    if (!array->Get(i)->GetNumber(edges[i])) return false;
  }
  box.SetRect(static_cast<float>(edges[0]), static_cast<float>(edges[3]), static_cast<float>(edges[2]),
              static_cast<float>(edges[1]));
  box.NormalizeRect();
  return true;
}

}  // namespace

CZDOCRect GetPageBox(ZosDoc& doc, const ZosObjPtr& page) {
  CZDOCRect box;
  if (!ReadBox(FindInheritedAttribute(doc, page, "MediaBox").get(), box)) InvalidFormat();
  CZDOCRect crop;
  if (ReadBox(FindInheritedAttribute(doc, page, "CropBox").get(), crop)) {
    // ISO 32000-1, 14.11.2: the crop box is clipped to the media box.
    CZDOCRect visible = box;
    if (visible &= crop) box = visible;
  }
  return box;
}

int GetPageRotate(ZosDoc& doc, const ZosObjPtr& page) {
  const ZosObjPtr value = FindInheritedAttribute(doc, page, "Rotate");
  double degrees = 0;
  if (!value || !value->GetNumber(degrees)) return 0;
  const auto turns = static_cast<long long>(degrees) / 90;
  if (static_cast<double>(turns * 90) != degrees) return 0;  // ISO 32000-1, 7.7.3.3: a multiple of 90
  return static_cast<int>(((turns % 4) + 4) % 4) * 90;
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
