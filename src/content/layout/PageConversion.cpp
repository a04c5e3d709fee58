#include "content/layout/PageConversion.h"

#include <cmath>

#include "content/fonts/FontCache.h"
#include "content/interpreter/ContentErrors.h"
#include "content/interpreter/Resources.h"
#include "content/interpreter/ZELContents.h"
#include "content/layout/CSysFontMap.h"
#include "content/layout/PageLayoutContext.h"
#include "objects/Limits.h"

namespace zel::pivra::content {

using objects::ZosHandle;
using objects::ZosObjType;

namespace {

constexpr int kGridCells = 15;

const CZDOCRect kDefaultMediaBox(0, 792, 612, 0);

CZDOCRect BoxOf(const ZosHandle& array) {
  const auto at = [&](std::size_t i) { return static_cast<float>(array.Element(i).Number()); };
  return CZDOCRect(at(0), at(3), at(2), at(1));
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

bool IsUprightInvisible(const CZDOCPhrase& phrase) {
  return phrase.state == PhraseState::kInvisible && std::trunc(phrase.angle + 0.5f) == 0;
}

// Whether an upright invisible phrase lies in the zones of the area and overlaps it.
bool InvisibleTextUnder(PageLayoutContext& context, const CZDOCRect& area) {
  context.grid.GetObjectsInRect(area, context.zones);
  for (const int zone : context.zones) {
    for (const CSpatialMap::Entry& entry : context.grid.Zone(zone)) {
      const CZDOCPhrase& phrase = context.page.phrases[entry.object];
      if (IsUprightInvisible(phrase) && area.OverlapsBy(phrase.rect, 0)) return true;
    }
  }
  return false;
}

// A scan with its text laid under it as invisible text: the text is what the page says, so it shows, and with
// image elements the picture of it goes.
void RevealTextOverPictures(PageLayoutContext& context, const PhraseList& list) {
  CZDOCPage& page = context.page;
  bool found = false;
  if ((context.options & kImageElements) != 0) {
    std::erase_if(page.images, [&](const CZDOCImage& image) {
      const bool under = found || InvisibleTextUnder(context, image.rect);
      found = found || under;
      return under;
    });
  } else {
    for (const CZDOCRect& area : context.paintedAreas) {
      if (InvisibleTextUnder(context, area)) {
        found = true;
        break;
      }
    }
  }
  if (!found) return;
  for (const std::uint32_t index : list) {
    if (IsUprightInvisible(page.phrases[index])) page.phrases[index].state = PhraseState::kNormal;
  }
}

}  // namespace

std::optional<ZELMatrix> PageRotationMatrix(int rotate, double width, double height) {
  switch (((rotate % 360) + 360) % 360) {
    case 90:
      return ZELMatrix{0, -1, 1, 0, 0, width};
    case 180:
      return ZELMatrix{-1, 0, 0, -1, width, height};
    case 270:
      return ZELMatrix{0, 1, -1, 0, height, 0};
    default:
      return std::nullopt;
  }
}

PageBoxes ReadPageBoxes(const ZosHandle& pageDict) {
  PageBoxes boxes;
  boxes.media = BoxOf(objects::FindInheritedValue(pageDict, "MediaBox"));
  boxes.media.NormalizeRect();
  // The media box is required (ISO 32000-1, 7.7.3.3), but viewers show a page without one, or with one
  // that has no area, as US Letter; its text is on that page.
  if (boxes.media.IsRectEmpty()) boxes.media = kDefaultMediaBox;
  const ZosHandle cropBox = objects::FindInheritedValue(pageDict, "CropBox");
  boxes.crop = cropBox.Type() == ZosObjType::kArray ? BoxOf(cropBox) : boxes.media;
  boxes.crop.NormalizeRect();
  // The page is clipped to its crop box, which shows no more than the media box (ISO 32000-1, 14.11.2): a
  // crop box that does not meet the media box leaves nothing to show.
  boxes.crop.IntersectRect(boxes.crop, boxes.media);
  return boxes;
}

std::string PageContent(const ZosHandle& pageDict) {
  const ZosHandle contents = pageDict.Value("Contents");
  if (contents.Type() == ZosObjType::kStream) return contents.StreamData();
  std::string joined;
  // No contents: an empty page (ISO 32000-1, 7.7.3.3).
  if (contents.Type() == ZosObjType::kNone) return joined;
  if (contents.Type() != ZosObjType::kArray) throw ZELPage::InvalidPage();
  // An array may name one stream over and over: the joined content stops at the bound of one decoded stream.
  for (std::size_t i = 0; i < contents.ElementCount() && joined.size() < objects::limits::kMaxDecodedBytes; ++i) {
    const ZosHandle part = contents.Element(i);
    if (part.Type() != ZosObjType::kStream) throw ZELPage::InvalidPage();
    joined += part.StreamData();
    // Operators never run on from one stream into the next (ISO 32000-1, 7.8.2).
    joined.push_back(' ');
  }
  return joined;
}

std::uint32_t ConvertPageLayout(const ZosHandle& pageDict, CZDOCPage& page, PhraseList& list, FontCache& fonts,
                                std::uint32_t options, int maxGraphics, CSpatialMap* grid) {
  page.Clear();
  list.clear();
  if (pageDict.Type() != ZosObjType::kDict) return 0;
  PageLayoutContext context(page, fonts, options, maxGraphics, grid);
  const PageBoxes boxes = ReadPageBoxes(pageDict);
  context.grid.Reset(boxes.media, kGridCells, kGridCells);
  page.resolution = 72;
  context.pageMatrix = PageRotationMatrix(objects::FindInheritedValue(pageDict, "Rotate").Integer(),
                                          boxes.media.Width(), boxes.media.Height());
  ZELRect rect{boxes.crop.left, boxes.crop.top, boxes.crop.right, boxes.crop.bottom};
  if (context.pageMatrix) rect = rect.Transform(*context.pageMatrix);
  rect.Normalize();
  page.pageRect = CZDOCRect(static_cast<float>(rect.left), static_cast<float>(rect.top), static_cast<float>(rect.right),
                            static_cast<float>(rect.bottom));
  context.clipRect = page.pageRect;
  context.fullPageRegion = std::make_shared<const platform::Region>(
      platform::Region::Rectangle(std::trunc(page.pageRect.left), std::trunc(page.pageRect.top),
                                  std::trunc(page.pageRect.right), std::trunc(page.pageRect.bottom)));
  context.pageRegion = context.fullPageRegion;

  try {
    ZELResources resources(objects::FindInheritedValue(pageDict, "Resources"), nullptr);
    ZELContents interpreter(context);
    interpreter.Execute(PageContent(pageDict), resources);
  } catch (const ZELException&) {
    context.result |= kContentFailed;
  }

  list.resize(page.phrases.size());
  for (std::uint32_t i = 0; i < list.size(); ++i) list[i] = i;
  RevealTextOverPictures(context, list);
  RemoveHidden(page, list);
  JoinNeighbours(page, list);
  RemoveStraySpaces(page, list);
  if ((options & kSystemFaceNames) != 0) {
    const CSysFontMap map;
    for (CZDOCFont& font : page.fonts) font.name = map.Lookup(font.name);
  }
  return context.result;
}

}  // namespace zel::pivra::content
