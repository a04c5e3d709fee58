// Text showing (ISO 32000-1, 9.4): the operand of Tj, TJ, ' and " laid out glyph by glyph into phrases of
// the page's layout, and the text matrix moved by the distance the glyphs cover.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/fonts/FontRecord.h"
#include "content/interpreter/GraphicsState.h"
#include "content/interpreter/Operands.h"
#include "objects/ZosLexer.h"

namespace zel::pivra::content {

struct PageLayoutContext;

// Shows a string or an array of strings and adjustments in the current font, and moves the text matrix. An
// array's tokens, when the tokenizer kept them, spare lexing it again.
void ShowText(PageLayoutContext& context, const ZELGraphicsState& graphics, ZELTextState& text, const Operand& operand,
              const std::vector<objects::ZosToken>* arrayTokens = nullptr);

// The bytes of a literal string token "(...)" or a hexadecimal one "<...>", appended to out.
void AppendStringBytes(std::string_view token, std::string& out);

// A part of a shown operand: a string's glyphs (a range of the decoded text) or an adjustment.
struct ShowItem {
  double adjustment = 0;  // in thousandths of text space, as written in the array
  std::uint32_t firstGlyph = 0;
  std::uint32_t glyphCount = 0;
  bool isString = false;
};

// What the run builders need of one show.
struct GlyphRunState {
  const ZELGraphicsState& graphics;
  const ZELTextState& text;
  const FontRecord& font;
  const DecodedText& decoded;
  const std::vector<ShowItem>& items;
  double fontHeight = 0;
  bool spacesKnown = false;
  bool emit = true;  // false: only the advance is wanted
  ZELRect startBox;
};

// The run builders (horizontal and vertical writing); each leaves the advance in the context.
void BuildHorizontalRuns(PageLayoutContext& context, GlyphRunState& state);
void BuildVerticalGlyphs(PageLayoutContext& context, GlyphRunState& state);

// Adds one phrase for a run of characters: A is the run's box from the baseline to the ascent, B from the
// font box's bottom to its top, both in device space.
void EmitPhrase(PageLayoutContext& context, const GlyphRunState& state, const ZELRect& bboxBox,
                const ZELRect& ascentBox, std::u16string_view text, int kind, const std::vector<double>& advances);

// The glyph-space box in device space: its corners through the size matrix, then boxes through Tm and the CTM.
ZELRect GlyphBoxToDevice(const ZELRect& box, double fontSize, const ZELMatrix& textMatrix, const ZELMatrix& ctm);

// Character classes of the run rules: 1 text, 2 space, 3 dot, 4 dash, 5 underscore.
int CharacterKind(char16_t unit);
bool IsSpaceLike(char16_t unit);

}  // namespace zel::pivra::content
