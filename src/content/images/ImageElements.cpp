/*
 * Turns the images a page draws into elements of its layout, and hides text that an image inside a
 * form covers. Both kinds of image take the same road: count against the limit, get the attributes
 * and decoded samples, convert them to RGB pixels, then turn the pixels and append the element to
 * the page. An XObject also has its rows mirrored where its matrix asks for it. The
 * PageLayoutContext carries the shared state: the image count, object ids, painted areas and
 * phrase grid change here as the page goes on.
 */
#include "content/images/ImageElements.h"

#include <algorithm>

#include "content/interpreter/ContentErrors.h"
#include "content/layout/PageLayoutContext.h"
#include "objects/ZosException.h"
#include "objects/filters/Filters.h"

namespace zel::pivra::content {

using objects::ZosHandle;
using objects::ZosObjType;

namespace {

// In the square units of the layout rectangles: a 10 by 10 area is just large enough to hide text,
// a 9 by 11 one is not.
constexpr float kMinCoveredArea = 100.0f;
// Decoded inline samples beyond this are not needed by any image the conversion accepts.
constexpr std::size_t kMaxInlineBytes = std::size_t{1} << 28;

// Turns and places a converted element on the page.
void Place(ImageVariant variant, CZDOCImage& element, ZELMatrix m, const ZELGraphicsState& state,
           PageLayoutContext& context) {
  // The page matrix is applied after the image's own, so the angle and the box below are those of
  // the page as shown.
  if (context.pageMatrix) m = m.Then(*context.pageMatrix);
  RotateImage(variant, element, m);
  if (variant == ImageVariant::kXObject) {
    // The offset is stored as 0 and d without its sign; the position is found in rect alone.
    const double values[6] = {m.a, m.b, m.c, std::fabs(m.d), 0, 0};
    std::copy_n(values, 6, element.matrix);
    element.marked = state.noClipFlag;
  }
  // An image fills the unit square of its own space, so its box is that square under the matrix: a
  // plain scale by 200 and 100 gives a box of 200 by 100.
  ZELRect r = ZELRect{0, 1, 1, 0}.Transform(m);
  CZDOCRect rect(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right),
                 static_cast<float>(r.bottom));
  // The edges must be in order before the box can be intersected with the clip.
  rect.NormalizeRect();
  rect &= context.clipRect;
  element.rect = rect;
  element.id = context.nextObjectId++;
  // The element is moved from here, so its fields must all be set by now, and a caller must not
  // use it afterwards.
  context.page.images.push_back(std::move(element));
}

// Looks only at the grid zones found for the area, marks the phrases there that pass the overlap
// test as hidden and drops their entries. The area is recorded even when it covers no text; an
// empty or small one changes nothing.
void HideCoveredText(PageLayoutContext& context, const CZDOCRect& area) {
  if (area.IsRectEmpty() || area.Area() < kMinCoveredArea) return;
  context.paintedAreas.push_back(area);
  context.grid.GetObjectsInRect(area, context.zones);
  for (const int zoneIndex : context.zones) {
    auto& zone = context.grid.Zone(zoneIndex);
    std::erase_if(zone, [&](const CSpatialMap::Entry& entry) {
      CZDOCPhrase& phrase = context.page.phrases[entry.object];
      // A phrase that is no longer normal is left alone, its entry included, so an entry in the
      // grid does not prove that its phrase is visible.
      if (phrase.state != PhraseState::kNormal || !area.OverlapsBy(phrase.rect, 0.5f)) return false;
      phrase.state = PhraseState::kHidden;
      return true;
    });
  }
}

// Counts the image against the limit; false when it is past it.
bool CountImage(PageLayoutContext& context) {
  if (!context.AcceptsImage()) return false;
  ++context.imageCount;
  return true;
}

}  // namespace

ImageAttributes ReadImageAttributes(const ZosHandle& stream) {
  ImageAttributes a;
  const ZosHandle dict = stream.StreamDict();
  a.width = dict.Value("Width").Integer();
  a.height = dict.Value("Height").Integer();
  a.bitsPerComponent = dict.Value("BitsPerComponent").Integer();
  if (a.bitsPerComponent == 0) a.bitsPerComponent = 1;
  a.imageMask = dict.Value("ImageMask").Boolean();
  const ZosHandle space = dict.Value("ColorSpace");
  try {
    if (space.Type() != ZosObjType::kNone) {
      // A space given by name is parsed under that name, any other goes in as the object with an
      // empty name. If parsing fails, colorSpace stays null and only a mask can still be
      // converted.
      a.colorSpace = ZELColorSpace::Parse(space.Type() == ZosObjType::kName ? space.Name() : std::string(), space);
    }
  } catch (const ZELColorSpace::Exception&) {
  }
  a.isIndexed = a.colorSpace && a.colorSpace->GetMode() == ColorSpaceMode::kIndexed;
  const ZosHandle decode = dict.Value("Decode");
  if (decode.Type() != ZosObjType::kNone) {
    a.hasDecode = true;
    // There is room for eight numbers, the pairs of four components; further ones are dropped.
    a.decodeCount = static_cast<int>(std::min<std::size_t>(decode.ElementCount(), 8));
    for (int i = 0; i < a.decodeCount; ++i)
      a.decode[i] = static_cast<float>(decode.Element(static_cast<std::size_t>(i)).Number());
  }
  return a;
}

// Counting comes first, so an image past the limit neither becomes an element nor hides text.
// Hiding does not depend on the element: it also happens when elements are not asked for or the
// samples cannot be decoded.
void DrawImageXObject(const ZosHandle& stream, std::string_view name, const ZELGraphicsState& state,
                      PageLayoutContext& context, bool insideForm) {
  if (!CountImage(context)) return;
  if ((context.options & kImageElements) != 0) {
    const ImageAttributes attributes = ReadImageAttributes(stream);
    std::string raw;
    bool readable = attributes.imageMask || attributes.colorSpace;
    if (readable) {
      try {
        raw = stream.StreamData();
      } catch (const objects::ZosException&) {
        // Samples that cannot be decoded make no element; the page goes on.
        readable = false;
      }
    }
    CZDOCImage element;
    element.name = name;
    if (readable && ConvertImageSamples(ImageVariant::kXObject, element, raw, attributes, state.fillRGB)) {
      // Mirroring must come before Place, which moves the element away. It goes by the content's
      // matrix alone, while the turn in Place takes in the page matrix too.
      MirrorImageRows(element, state.ctm);
      Place(ImageVariant::kXObject, element, state.ctm, state, context);
    }
  }
  if ((context.options & kNoCoverAnalysis) != 0 || !insideForm) return;
  // A form has no box of its own for the image: its cover reaches as far as the clip.
  HideCoveredText(context, context.clipRect);
}

std::string DecodeInlineData(const ZELInlineImage& image) {
  namespace filters = objects::filters;
  // A copy, because image.data is only a view. Each filter's output is the next one's input, so
  // they must run in the dictionary's order.
  std::string data(image.data);
  for (const std::string& name : image.filters) {
    // A filter without a decoder here leaves the bytes as they are.
    const auto kind = filters::FindInlineFilter(name);
    if (!kind) continue;
    switch (*kind) {
      case filters::FilterKind::kASCII85:
        data = filters::ASCII85Decode(data, kMaxInlineBytes);
        break;
      case filters::FilterKind::kFlate:
        data = filters::FlateDecode(data, kMaxInlineBytes);
        break;
      case filters::FilterKind::kLZW:
        data = filters::LZWDecode(data, 1, kMaxInlineBytes);
        break;
      case filters::FilterKind::kRunLength:
        data = filters::RunLengthDecode(data, kMaxInlineBytes);
        break;
      case filters::FilterKind::kDCT:
        data = filters::DCTDecode(data, kMaxInlineBytes);
        break;
      case filters::FilterKind::kCCITTFax:
        break;  // its parameters are not read from an inline image, and without them it cannot decode
    }
  }
  return data;
}

void InlineImageToLayout(const ZELInlineImage& image, const ZELGraphicsState& state, PageLayoutContext& context) {
  // The order of the two tests matters: the image is counted even when no elements are asked for.
  if (!CountImage(context) || (context.options & kImageElements) == 0) return;
  const ImageAttributes& attributes = image.attributes;
  if (!attributes.imageMask && !attributes.colorSpace) return;
  std::string raw;
  try {
    raw = DecodeInlineData(image);
  } catch (const objects::ZosException&) {
    return;
  }
  CZDOCImage element;
  if (ConvertImageSamples(ImageVariant::kInline, element, raw, attributes, state.fillRGB))
    Place(ImageVariant::kInline, element, state.ctm, state, context);
}

}  // namespace zel::pivra::content
