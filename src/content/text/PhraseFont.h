// What a run of text tells about its orientation and its font, as the layout keeps them.
#pragma once

#include <cstdint>
#include <string_view>

#include "content/layout/LayoutModel.h"
#include "content/text/TextShowing.h"
#include "processor/core/CZDOCRect.h"

namespace zel::pivra::content {

struct PageLayoutContext;

struct Orientation {
  float angle = 0;       // 0, 90, 180 or 270 degrees
  bool skewed = false;   // the glyphs slant
  bool unusual = false;  // mirrored, or turned by another angle
};

// From the signs of the text's matrix on the page.
Orientation OrientationOf(const PageLayoutContext& context, const GlyphRunState& state);

// What a show decides of its phrases' fonts: the font but for its style, charset and excesses, the style and
// charset as the show gives them, and how the text of a phrase adds to them.
struct ShowFont {
  bool known = false;
  CZDOCFont font;
  std::uint32_t style = 0;
  int charset = 1;
  bool verticalByText = false;  // text in the forms of CJK compatibility is written vertically
  enum CharsetByText { kFixed, kCjkOrLetterlike, kCjk } charsetByText = kFixed;
};

// The index of the page's font that the run is shown in, added when the page has no equal one yet.
std::uint32_t FindOrAddFont(PageLayoutContext& context, const GlyphRunState& state, std::u16string_view text,
                            const Orientation& orientation, bool overstruck, processor::CZDOCRect rectA,
                            processor::CZDOCRect rectB);

}  // namespace zel::pivra::content
