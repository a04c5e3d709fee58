#include "content/layout/PageConversion.h"

#include <cmath>

#include "content/fonts/FontCache.h"
#include "content/interpreter/ContentErrors.h"
#include "content/interpreter/ContentInterpreter.h"
#include "content/interpreter/Resources.h"
#include "content/layout/PageLayoutContext.h"

namespace zel::pivra::content {

using objects::ZosHandle;
using objects::ZosObjType;

namespace {

constexpr int kGridCells = 15;

CZDOCRect BoxOf(const ZosHandle& array) {
  const auto at = [&](std::size_t i) { return static_cast<float>(array.Element(i).Number()); };
  return CZDOCRect(at(0), at(3), at(2), at(1));
}

std::optional<ZELMatrix> RotationMatrix(int rotate, const CZDOCRect& media) {
  const double w = media.Width(), h = media.Height();
  switch (((rotate % 360) + 360) % 360) {
    case 90:
      return ZELMatrix{0, -1, 1, 0, 0, w};
    case 180:
      return ZELMatrix{-1, 0, 0, -1, w, h};
    case 270:
      return ZELMatrix{0, 1, -1, 0, h, 0};
    default:
      return std::nullopt;
  }
}

void RemoveHidden(const CZDOCPage& page, PhraseList& list) {
  std::erase_if(list, [&](std::uint32_t i) { return page.phrases[i].state == PhraseState::kHidden; });
}

void JoinNeighbours(CZDOCPage& page, PhraseList& list) {
  PhraseList out;
  out.reserve(list.size());
  for (const std::uint32_t next : list) {
    if (!out.empty() && CanJoinAdjacent(page, page.phrases[out.back()], page.phrases[next])) {
      JoinPhrases(page, page.phrases[out.back()], page.phrases[next]);
    } else {
      out.push_back(next);
    }
  }
  list.swap(out);
}

void RemoveStraySpaces(const CZDOCPage& page, PhraseList& list) {
  PhraseList out;
  out.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!out.empty() && i + 1 < list.size() &&
        IsStraySpace(page, page.phrases[out.back()], page.phrases[list[i]], page.phrases[list[i + 1]])) {
      continue;
    }
    out.push_back(list[i]);
  }
  list.swap(out);
}

}  // namespace

std::string PageContent(const ZosHandle& pageDict) {
  const ZosHandle contents = pageDict.Value("Contents");
  if (contents.Type() == ZosObjType::kStream) return contents.StreamData();
  std::string joined;
  if (contents.Type() != ZosObjType::kArray) return joined;
  for (std::size_t i = 0; i < contents.ElementCount(); ++i) {
    const ZosHandle part = contents.Element(i);
    if (part.Type() != ZosObjType::kStream) continue;
    joined += part.StreamData();
    // Operators never run on from one stream into the next (ISO 32000-1, 7.8.2).
    joined.push_back(' ');
  }
  return joined;
}

std::uint32_t ConvertPageLayout(const ZosHandle& pageDict, CZDOCPage& page, PhraseList& list, FontCache& fonts,
                                std::uint32_t options, int maxGraphics) {
  page.Clear();
  list.clear();
  if (pageDict.Type() != ZosObjType::kDict) return 0;
  PageLayoutContext context(page, fonts, options, maxGraphics);
  const ZosHandle mediaBox = objects::FindInheritedValue(pageDict, "MediaBox");
  const CZDOCRect media = BoxOf(mediaBox);
  const ZosHandle cropBox = objects::FindInheritedValue(pageDict, "CropBox");
  CZDOCRect crop = cropBox.Type() == ZosObjType::kArray ? BoxOf(cropBox) : media;
  CZDOCRect mediaNormal = media;
  mediaNormal.NormalizeRect();
  crop.NormalizeRect();
  crop &= mediaNormal;
  context.grid.Reset(mediaNormal, kGridCells, kGridCells);
  page.resolution = 72;
  context.pageMatrix = RotationMatrix(objects::FindInheritedValue(pageDict, "Rotate").Integer(), media);
  ZELRect rect{crop.left, crop.top, crop.right, crop.bottom};
  if (context.pageMatrix) rect = rect.Transform(*context.pageMatrix);
  rect.Normalize();
  page.pageRect = CZDOCRect(static_cast<float>(rect.left), static_cast<float>(rect.top), static_cast<float>(rect.right),
                            static_cast<float>(rect.bottom));
  context.clipRect = page.pageRect;

  try {
    ResourceScope resources(objects::FindInheritedValue(pageDict, "Resources"), nullptr);
    ContentInterpreter interpreter(context);
    interpreter.Execute(PageContent(pageDict), resources);
  } catch (const ZELException&) {
    context.result |= kContentFailed;
  }

  list.resize(page.phrases.size());
  for (std::uint32_t i = 0; i < list.size(); ++i) list[i] = i;
  // Text over pictures stays hidden or not as it is: the text roads record no painted area and no image.
  RemoveHidden(page, list);
  JoinNeighbours(page, list);
  RemoveStraySpaces(page, list);
  return context.result;
}

}  // namespace zel::pivra::content
