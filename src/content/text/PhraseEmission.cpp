// One run of characters as a phrase of the page: visible or not, its colours, whether it prints over
// earlier text, its orientation and its font, then the phrase with a letter for each character.
#include <algorithm>
#include <cmath>

#include "content/fonts/GlyphNames.h"
#include "content/layout/PageLayoutContext.h"
#include "content/text/PhraseFont.h"
#include "content/text/TextShowing.h"

namespace zel::pivra::content {

namespace {

// Both colours compared in TextRenderColour go through the same weights, so the result serves only
// to rank them.
double RGBLuminance(const double* rgb) {
  return static_cast<double>(0.3f) * rgb[0] + static_cast<double>(0.59f) * rgb[1] + static_cast<double>(0.11f) * rgb[2];
}

// Red sits in the low byte and blue in the third; the result runs from 0 to 1. Pure red, 0x0000FF,
// gives 0.3.
float ColorRefLuminance(std::uint32_t color) {
  const auto r = static_cast<float>(color & 0xFF), g = static_cast<float>((color >> 8) & 0xFF),
             b = static_cast<float>((color >> 16) & 0xFF);
  return ((r * 0.3f + g * 0.59f) + b * 0.11f) / 255.0f;
}

// kNoColor is returned when neither colour space is set, and EmitPhrase then picks a colour that
// shows on the background.
std::uint32_t TextRenderColour(const GlyphRunState& state) {
  const ZELGraphicsState& g = state.graphics;
  if (!g.fillColorSpace && !g.strokeColorSpace) return kNoColor;
  const std::uint32_t fill = RGBToColorRef(g.fillRGB), stroke = RGBToColorRef(g.strokeRGB);
  switch (state.text.renderMode) {
    case 0:
    case 4:
      return fill;
    case 1:
    case 5:
      return stroke;
    case 2:
    case 3:
    case 6:
      // Modes that may both fill and stroke take the darker colour. The comparison is strict, so
      // equal luminances give the fill.
      return RGBLuminance(g.strokeRGB) < RGBLuminance(g.fillRGB) ? stroke : fill;
    default:
      return kWhite;
  }
}

// Hides earlier phrases that the new run covers and returns true when the run repeats one in the
// same colour, which FindOrAddFont turns into bold. It leaves the zones of rectA in context.zones,
// where EmitPhrase uses them again.
bool Overprints(PageLayoutContext& context, const CZDOCRect& rectA, std::u16string_view text, std::uint32_t color) {
  bool overstruck = false;
  CZDOCPage& page = context.page;
  context.grid.GetObjectsInRect(rectA, context.zones);
  for (const int zone : context.zones) {
    for (const CSpatialMap::Entry& entry : context.grid.Zone(zone)) {
      // Rectangles apart overlap by nothing: most phrases of a zone are passed over here.
      const CZDOCRect& r = entry.rect;
      // The top is the larger coordinate here, so apart means one top at or below the other's
      // bottom. Rectangles that only touch count as apart.
      if (r.right <= rectA.left || r.left >= rectA.right || r.top <= rectA.bottom || r.bottom >= rectA.top) continue;
      CZDOCPhrase& earlier = page.phrases[entry.object];
      // A phrase lying in several zones is met once in each; after the first meeting has hidden
      // it, the later ones stop here.
      if (earlier.state == PhraseState::kHidden) continue;
      // The overlap is asked both ways because the two boxes can differ much in size; passing one
      // of the two tests is enough.
      if (!rectA.OverlapsBy(earlier.rect, 0.66f) && !earlier.rect.OverlapsBy(rectA, 0.66f)) continue;
      const bool space = earlier.kind == PhraseKind::kSpace;
      const std::u16string_view earlierText = page.Text(earlier);
      // The earlier text must be contained in the new one: "A" is replaced by "AB", but "AB" is
      // not replaced by "A". A space is exempt from this and gives way to whatever text covers it.
      if (!space && text.find(earlierText) == std::u16string_view::npos) continue;
      // A copy in another colour is replaced without making the new run bold.
      if (earlier.textColor != color) {
        earlier.state = PhraseState::kHidden;
      } else if (!space) {
        overstruck = true;
        earlier.state = PhraseState::kHidden;
      } else {
        earlier.state = PhraseState::kHidden;
        // A covered space means overstriking only when the new run is that same text; a word over
        // a space stays at its normal weight.
        overstruck = overstruck || earlierText == text;
      }
    }
  }
  return overstruck;
}

void UpperCase(CZDOCPage& page, const CZDOCPhrase& phrase) {
  const std::u16string_view text = page.Text(phrase);
  for (std::uint32_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    // Within Latin-1 the capital lies 0x20 below, so 0xE9 becomes 0xC9. 0xF7 is the division sign
    // and the capital of 0xFF lies outside Latin-1, so both are left alone. One unit replaces one
    // unit, which keeps the text as long as its advances expect.
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xF6) || (u >= 0xF8 && u <= 0xFE)) {
      page.SetUnit(phrase, i, static_cast<char16_t>(u - 0x20));
    }
  }
}

}  // namespace

void EmitPhrase(PageLayoutContext& context, const GlyphRunState& state, const ZELRect& bboxBox,
                const ZELRect& ascentBox, std::u16string_view text, int kind, const std::vector<double>& advances) {
  // The negated comparison also turns away a box whose edges are not numbers. Mode 7 only adds to
  // the clipping path and paints nothing.
  if (!(ascentBox.left < ascentBox.right) || text.empty() || state.text.renderMode == 7) return;
  ZELRect a = ascentBox, b = bboxBox;
  if (context.pageMatrix) {
    a = a.Transform(*context.pageMatrix);
    b = b.Transform(*context.pageMatrix);
    // The page matrix may flip or turn the boxes, and the overlap tests and height differences
    // below need their edges in order.
    a.Normalize();
    b.Normalize();
  }
  const CZDOCRect rectA(static_cast<float>(a.left), static_cast<float>(a.top), static_cast<float>(a.right),
                        static_cast<float>(a.bottom));
  // B takes its left and right from A, so the two boxes differ only in top and bottom, from which
  // FindOrAddFont derives the excesses.
  const CZDOCRect rectB(static_cast<float>(a.left), static_cast<float>(b.top), static_cast<float>(a.right),
                        static_cast<float>(b.bottom));
  // This comes before the overprint test, so a run that is clipped away hides nothing beneath it.
  if (!context.clipRect.OverlapsBy(rectA, 0.5f)) return;

  // Colour and orientation are worked out for the first phrase that gets this far and shared by
  // the rest of the show; ShowText clears the flag.
  if (!context.showPhrases.known) {
    context.showPhrases = {true, TextRenderColour(state), OrientationOf(context, state)};
  }
  std::uint32_t color = context.showPhrases.colour;
  std::uint32_t background = kWhite;
  const bool overstruck = Overprints(context, rectA, text, color);
  // The newest painted area that lies mostly under the text is painted in a colour unknown here: the text
  // is taken to stand out from it. The text roads record none, so their background is the page's white.
  const auto painted = std::find_if(context.paintedAreas.rbegin(), context.paintedAreas.rend(),
                                    [&](const CZDOCRect& area) { return area.OverlapsBy(rectA, 0.5f); });
  if (painted != context.paintedAreas.rend()) {
    if (color == kNoColor) {
      color = 0;
    } else {
      // Text up to 0.9 in luminance is given a white background and lighter text a black one, so
      // white text over a painted area stays distinct.
      background = ColorRefLuminance(color) <= 0.9f ? kWhite : 0;
    }
  } else if (color == kNoColor) {
    color = ColorRefLuminance(background) < 0.1f ? kWhite : 0;
  }
  const auto channel = [](std::uint32_t value, int i) { return static_cast<double>((value >> (8 * i)) & 0xFF); };
  double distance = 0;
  for (int i = 0; i < 3; ++i)
    distance += (channel(color, i) - channel(background, i)) * (channel(color, i) - channel(background, i));
  // The distance is the straight line between the colours in RGB. On white, 0xFAFAFA differs by 5
  // per channel, about 8.7 in all, and is too faint; 0xF9F9F9 differs by 6, about 10.4, and
  // passes.
  if (std::sqrt(distance) < 10) {
    if (!(context.options & kKeepLowContrastText)) return;
    // Faint text that the options keep gets the opposite background, so the stored pair of colours
    // can be told apart.
    background = ColorRefLuminance(color) > 0.9f ? 0 : kWhite;
  }

  const Orientation& orientation = context.showPhrases.orientation;
  CZDOCPage& page = context.page;
  const std::uint32_t fontIndex = FindOrAddFont(context, state, text, orientation, overstruck, rectA, rectB);

  CZDOCPhrase phrase;
  phrase.scale = 1;
  phrase.angle = orientation.angle;
  phrase.textColor = color;
  phrase.backColor = background;
  // A kind of -1 is stored as ordinary text, 1; the difference survives in the kIdeographicRun
  // flag set below.
  phrase.kind = static_cast<PhraseKind>(kind == -1 ? 1 : kind);
  phrase.font = fontIndex;
  phrase.size = static_cast<float>(state.fontHeight);
  phrase.rect = rectA;
  phrase.id = context.nextPhraseId++;
  phrase.matrixFlag = orientation.unusual ? 1 : 0;
  page.SetText(phrase, text);

  const bool verticalFont = (page.fonts[fontIndex].style & kStyleVertical) != 0;
  // The angle is rounded to a whole degree, and vertical writing adds three quarter turns: 0
  // becomes 270, and 90 becomes 360, which wraps to 0.
  const int direction = (static_cast<int>(std::trunc(phrase.angle + 0.5f)) + (verticalFont ? 270 : 0)) % 360;
  // Capitals of the descriptor's flags tell how the glyphs look; a ToUnicode map says what they read as.
  if (state.font.allCap && !state.font.hasToUnicode) {
    UpperCase(page, phrase);
  } else if (state.font.smallCap && !state.font.hasToUnicode) {
    // The first character alone decides whether the phrase shrinks: "abc" becomes "ABC" at 0.85 of
    // its size, while "Abc" becomes "ABC" at full size.
    const char16_t first = text[0];
    if ((first >= 0x61 && first <= 0x7A) || (first >= 0xE0 && first <= 0xF6) || (first >= 0xF8 && first <= 0xFE)) {
      CZDOCFont& font = page.fonts[fontIndex];
      font.ascentExcess *= 0.85f;
      font.descentExcess *= 0.85f;
      // With its excesses shrunk, this entry may now equal one earlier in the list, so the
      // shortcut is dropped and the next lookup searches from the front.
      context.lastFont.reset();
      phrase.size *= 0.85f;
      // The box loses 15 percent on the side the ascent points to, and the baseline edge stays. At
      // direction 0 a height of 10 lowers the top by 1.5.
      const float height = phrase.rect.Height(), width = phrase.rect.Width();
      if (direction == 0)
        phrase.rect.top -= 0.15f * height;
      else if (direction == 90)
        phrase.rect.left += 0.15f * width;
      else if (direction == 180)
        phrase.rect.bottom += 0.15f * height;
      else if (direction == 270)
        phrase.rect.right -= 0.15f * width;
    }
    UpperCase(page, phrase);
  }
  if (verticalFont) phrase.flags |= kVerticalWriting;
  if (kind == -1) phrase.flags |= kIdeographicRun;
  if (state.text.renderMode == 3) phrase.state = PhraseState::kInvisible;

  // This will be the phrase's place in page.phrases, though it is appended only at the end. No
  // other phrase may be added in between, or the zone entries would point to the wrong one.
  const auto index = static_cast<std::uint32_t>(page.phrases.size());
  // The zones of the overprint test are those of the phrase, unless small capitals lowered its top.
  const CZDOCRect& r = phrase.rect;
  if (r.left != rectA.left || r.top != rectA.top || r.right != rectA.right || r.bottom != rectA.bottom) {
    context.grid.GetObjectsInRect(phrase.rect, context.zones);
  }
  // A new phrase is in no zone yet.
  for (const int zone : context.zones) context.grid.Zone(zone).push_back({phrase.rect, index});

  // The letters start from an empty box at the edge where the run begins. At direction 0 only the
  // right edge then moves: advances of 5 and 7 give boxes ending 5 and 12 from the start, both
  // beginning at the phrase's left.
  CZDOCRect letter = rectA;
  if (direction == 0)
    letter.right = letter.left;
  else if (direction == 180)
    letter.left = letter.right;
  else if (direction == 90)
    letter.bottom = letter.top;
  else if (direction == 270)
    letter.top = letter.bottom;
  phrase.firstLetter = static_cast<std::uint32_t>(page.letters.size());
  for (std::size_t k = 0; k < phrase.textLength; ++k) {
    // A character without an advance of its own gets the same box as the one before it.
    const auto step = static_cast<float>(k < advances.size() ? advances[k] : 0);
    if (direction == 0)
      letter.right += step;
    else if (direction == 90)
      letter.bottom -= step;
    else if (direction == 180)
      letter.left -= step;
    else if (direction == 270)
      letter.top += step;
    // The character is read back from the page, not from the text argument, so it carries the
    // capitals made above.
    page.letters.push_back(
        {letter, context.nextLetterId++, page.Text(phrase)[k], static_cast<std::uint16_t>(fontIndex), phrase.size});
  }
  phrase.letterCount = phrase.textLength;
  page.phrases.push_back(phrase);
}

}  // namespace zel::pivra::content
