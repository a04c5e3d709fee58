/*
 * Turns the operand of a text-showing operator into decoded glyphs and spacing items, decides
 * whether they are to appear, and moves the text matrix past them. ShowText drives it all: it
 * parses the operand into buffers of the context, gathers a GlyphRunState that refers to those
 * buffers, and hands it to the horizontal or vertical run builder. The builder leaves its advance
 * in the context, from where it goes into the text matrix. The buffers are refilled at each show,
 * while the remembered space keys and Type 3 modes last from one show to the next.
 */
#include "content/text/TextShowing.h"

#include <cmath>

#include "content/fonts/GlyphNames.h"
#include "content/interpreter/ContentErrors.h"
#include "content/layout/PageLayoutContext.h"
#include "objects/ZosLexer.h"

namespace zel::pivra::content {

namespace {

// The single-precision 0.9 of the start box.
constexpr double kStartBoxLift = static_cast<double>(0.9f);

// One string of the operand, decoded into the context's glyphs.
void AddString(std::string_view token, const FontRecord& font, PageLayoutContext& context) {
  context.showBytes.clear();
  AppendStringBytes(token, context.showBytes);
  ShowItem item;
  item.isString = true;
  // The glyphs of all strings share one list, so the start is noted before decoding and the count
  // is what decoding added.
  item.firstGlyph = static_cast<std::uint32_t>(context.decoded.glyphs.size());
  font.Decode(context.showBytes, context.decoded);
  item.glyphCount = static_cast<std::uint32_t>(context.decoded.glyphs.size()) - item.firstGlyph;
  context.showItems.push_back(item);
}

// Takes one token of a TJ operand; false at the end of the elements.
bool TakeElement(const objects::ZosToken& token, const FontRecord& font, PageLayoutContext& context) {
  switch (token.kind) {
    case objects::ZosTokenKind::kEnd:
    case objects::ZosTokenKind::kArrayClose:
      return false;
    case objects::ZosTokenKind::kLiteralString:
    case objects::ZosTokenKind::kHexString:
      AddString(token.text, font, context);
      return true;
    case objects::ZosTokenKind::kInteger:
    case objects::ZosTokenKind::kReal: {
      // ISO 32000-1, 9.4.3: each number moves the pen once, by its thousandths of text space.
      ShowItem item;
      // The token's real value is read for integers as well as reals.
      item.adjustment = token.real;
      context.showItems.push_back(item);
      return true;
    }
    default:
      return true;  // nested arrays and other values are not part of a TJ operand
  }
}

void ParseOperand(const Operand& operand, const FontRecord& font, PageLayoutContext& context,
                  const std::vector<objects::ZosToken>* arrayTokens) {
  // Both buffers are emptied before the operand's kind is checked, so nothing of the last show
  // remains even when this one throws.
  context.decoded.Clear();
  context.showItems.clear();
  if (operand.IsString()) {
    AddString(operand.text, font, context);
    return;
  }
  if (operand.kind != OperandKind::kArray) throw ZELText::InvalidTextObject();
  if (arrayTokens) {
    for (const objects::ZosToken& token : *arrayTokens) {
      if (!TakeElement(token, font, context)) return;
    }
    return;
  }
  // Lexing starts at offset 1, past the opening bracket, which would otherwise be read as a token
  // of its own.
  objects::ZosLexer lexer(operand.text, 1);
  while (TakeElement(lexer.Next(), font, context)) {
  }
}

// Sends a nominal box of 1000 by 1000 units through size, text matrix and CTM and measures its
// height. Size 12 under identity matrices gives 12; doubling the CTM gives 24.
double DeviceFontHeight(const FontRecord& font, const ZELTextState& text, const ZELMatrix& ctm) {
  ZELRect box{0, 1000, 1000, 0};
  ZELMatrix glyph{0.001, 0, 0, 0.001, 0, 0};
  const ZELRect& fontBox = font.metrics.fontBBox;
  // A Type 3 font brings its own box and matrix, unless the box is flat and would make every size
  // 0.
  if (font.IsType3() && fontBox.top != fontBox.bottom) {
    box = fontBox;
    glyph = font.fontMatrix;
  }
  box = BoxThrough(box, glyph);
  box = BoxThrough(box, {text.fontSize, 0, 0, text.fontSize, 0, 0});
  box = BoxThrough(box, text.textMatrix);
  box = BoxThrough(box, ctm);
  return std::fabs(box.top - box.bottom);
}

// Adds the name's bytes and the height in tenths: "AB" is 65 + 66 = 131, and at 12.34 the scaled
// height is cut to -123, so the key is 254. Heights too large for the integer cast count as 0.
std::int32_t FontSizeKey(const std::string& name, float height) {
  std::int32_t sum = 0;
  for (const char c : name) sum += static_cast<signed char>(c);
  const double scaled = std::trunc(static_cast<double>(height) * -10.0);
  return sum - static_cast<std::int32_t>(std::fabs(scaled) < 1e9 ? scaled : 0);
}

// Tells whether this font at this height has shown a space, now or in a recent show. Only positive
// answers are remembered, so a font without spaces so far is scanned again each time.
bool SpacesKnown(PageLayoutContext& context, const FontRecord& font, double height) {
  const std::int32_t key = FontSizeKey(font.baseFont, static_cast<float>(height));
  // The count keeps growing past ten, but there are only ten slots; before they fill up, only
  // those written are compared.
  const int known = std::min(context.spaceKeyCount, 10);
  for (int i = 0; i < known; ++i) {
    if (context.spaceKeys[static_cast<std::size_t>(i)] == key) return true;
  }
  bool found = false;
  for (const char16_t unit : context.decoded.units) {
    if (IsSpaceLike(unit)) {
      found = true;
      break;
    }
  }
  if (!found) {
    for (const DecodedGlyph& glyph : context.decoded.glyphs) {
      // A one-byte code 32 counts as a space even where the font maps it to some other character.
      if (glyph.code == 32 && glyph.codeLength == 1) {
        found = true;
        break;
      }
    }
  }
  if (found) {
    // The slots are used in rotation, so the eleventh key replaces the first.
    context.spaceKeys[static_cast<std::size_t>(context.spaceKeyCount % 10)] = key;
    ++context.spaceKeyCount;
  }
  return found;
}

// The Type 3 rules for fonts of a single glyph, which often draw rules and bullets rather than text: the
// first one-byte show is text; a second in a row turns the font off for the page and removes the first.
bool Type3AllowsShow(PageLayoutContext& context, const FontRecord& font) {
  const auto known = context.type3Modes.find(&font);
  // A mode stored for the page outranks the font's own kind. The map is keyed by the record's
  // address, so the record must stay in place while the context is in use.
  const int mode = known != context.type3Modes.end() ? known->second : font.type3Kind;
  if (mode == 0) {
    context.singleGlyphShown = false;
    return false;
  }
  if (mode != 1) {
    context.singleGlyphShown = false;
    return true;
  }
  const std::size_t bytes = context.decoded.glyphs.size();
  // A show of no glyphs also passes as the first one. A show of several glyphs does not, and turns
  // the font off even when none went before.
  if (bytes <= 1 && !context.singleGlyphShown) {
    context.singleGlyphShown = true;
    return true;
  }
  // The last phrase on the page is taken to be the earlier single glyph, which is why shows of
  // other fonts must clear singleGlyphShown.
  if (context.singleGlyphShown && !context.page.phrases.empty()) {
    context.page.phrases.back().state = PhraseState::kHidden;
  }
  context.singleGlyphShown = false;
  context.type3Modes[&font] = 0;
  return false;
}

}  // namespace

void AppendStringBytes(std::string_view token, std::string& out) {
  if (token.empty()) return;
  if (token.front() == '<') {
    objects::lexer::AppendHexString(token, out);
  } else {
    objects::lexer::AppendLiteralString(token, out);
  }
}

bool IsSpaceLike(char16_t u) { return u == 0x20 || u == 0xA0 || (u >= 0x2002 && u <= 0x200A) || u == 0x3000; }

int CharacterKind(char16_t u) {
  // Spaces are tested first and whatever matches no class is text, so each unit has exactly one
  // kind. The soft hyphen, 0xAD, counts as a dash.
  if (IsSpaceLike(u)) return 2;
  if (u == 0x2D || u == 0xAD || (u >= 0x2010 && u <= 0x2014) || u == 0x2212 || u == 0xFE58 || u == 0xFE63 ||
      u == 0xFF0D) {
    return 4;
  }
  if (u == 0x2E || (u >= 0x2024 && u <= 0x2026) || u == 0xFE52 || u == 0xFF0E) return 3;
  if (u == 0x5F || u == 0xFE33 || u == 0xFE34 || (u >= 0xFE4D && u <= 0xFE4F) || u == 0xFF3F) return 5;
  return 1;
}

ZELRect GlyphBoxToDevice(const ZELRect& box, double fontSize, const ZELMatrix& textMatrix, const ZELMatrix& ctm) {
  const ZELRect sized = box.Transform({fontSize, 0, 0, fontSize, 0, 0});
  return BoxThrough(BoxThrough(sized, textMatrix), ctm);
}

void ShowText(PageLayoutContext& context, const ZELGraphicsState& graphics, ZELTextState& text, const Operand& operand,
              const std::vector<objects::ZosToken>* arrayTokens) {
  // Cleared before the early returns, so a show that does nothing leaves an advance of 0 and not
  // that of the show before.
  context.advanceX = context.advanceY = 0;
  if (context.options == 0) return;
  if (!text.font) {
    // Text in a font of a kind that cannot be read is lost, and the result says so.
    if (text.fontUnreadable) context.result |= kTextNotShown;
    return;
  }
  const FontRecord& font = *text.font;
  ParseOperand(operand, font, context, arrayTokens);
  // Matrix, colours or font may have changed since the last show, so both caches are marked stale;
  // the first phrase that needs them fills them again.
  context.showPhrases.known = false;
  context.showFont.known = false;

  const ZELMatrix device = text.textMatrix.Then(graphics.ctm);
  GlyphRunState state{graphics, text, font, context.decoded, context.showItems, 0, false, true, {}};
  // A box of no width at the pen, from one font size above the baseline to half a size below. With
  // the baseline at 100, a scale of 1 and size 12, the top is 112.9 cut to 112 and the bottom is
  // 94.
  state.startBox = {std::trunc(device.e), std::trunc(device.f + device.d * text.fontSize + kStartBoxLift),
                    std::trunc(device.e), std::trunc(device.f - device.d * text.fontSize * 0.5)};
  state.fontHeight = DeviceFontHeight(font, text, graphics.ctm);
  if (state.fontHeight < 1.0) {
    // Text smaller than a device unit is not shown; it still moves the pen.
    context.singleGlyphShown = false;
    state.emit = false;
  } else if (font.IsType3()) {
    state.emit = Type3AllowsShow(context, font);
  } else {
    // Text in another kind of font breaks a row of single-glyph Type 3 shows.
    context.singleGlyphShown = false;
  }
  // Asked only for text that will appear, so suppressed shows do not take up slots among the
  // remembered keys.
  if (state.emit) state.spacesKnown = SpacesKnown(context, font, state.fontHeight);
  if (font.vertical && font.IsType0()) {
    BuildVerticalGlyphs(context, state);
  } else {
    BuildHorizontalRuns(context, state);
  }
  // The advance is in text space, so its translation is applied before the old matrix: an advance
  // of 24 under a horizontal scale of 2 moves the origin by 48. This runs for suppressed text too,
  // or what follows would be misplaced.
  text.textMatrix = ZELMatrix{1, 0, 0, 1, context.advanceX, context.advanceY}.Then(text.textMatrix);
}

}  // namespace zel::pivra::content
