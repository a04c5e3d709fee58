// The run builders: glyphs laid out along the baseline and cut into runs of one kind of character that lie
// close enough to be one phrase; gaps between runs may give a space of their own.
#include <algorithm>
#include <cmath>

#include "content/fonts/FontMetrics.h"
#include "content/fonts/GlyphNames.h"
#include "content/layout/PageLayoutContext.h"
#include "content/text/TextShowing.h"

namespace zel::pivra::content {

namespace {

constexpr int kCjkRun = -1;

// The top of a Type 3 glyph whose font box gives it no height, in text space.
constexpr double kType3Top = 0.8;

bool IsLatinLowercase(char16_t u) {
  return (u >= 0x61 && u <= 0x7A) || (u >= 0xE0 && u <= 0xF6) || (u >= 0xF8 && u <= 0xFE);
}

// Positions along the baseline are in glyph units: text space divided by the font size.
class HorizontalRuns {
 public:
  HorizontalRuns(PageLayoutContext& context, GlyphRunState& state)
      : context_(context), state_(state), text_(context.runText), advances_(context.runAdvances) {
    text_.clear();
    advances_.clear();
    const FontRecord& font = state.font;
    const ZELTextState& text = state.text;
    const double size = text.fontSize;
    xs_ = font.IsType3() ? font.fontMatrix.a + font.fontMatrix.c : 0.001;
    th_ = text.horizScale;
    c_ = size != 0 ? text.charSpacing / size * th_ : 0;
    ws_ = size != 0 ? text.wordSpacing / size * th_ : 0;
    const double avg = font.metrics.avgWidth;
    spaceWidth_ = font.spaceWidth * xs_ * th_;
    gapThreshold_ = state.spacesKnown ? spaceWidth_ : 0.25 * avg * xs_ * th_;
    runThreshold_ = std::min(0.25 * xs_ * avg * th_, gapThreshold_);
    // With this option, character spacing below the font's height widens what still counts as one run.
    if ((context.options & kSpacingJoinsGaps) != 0 && c_ < 0.85 * state.fontHeight) runThreshold_ += c_;
    avgWidth_ = avg;
    height_ = state.fontHeight;
    smallCaps_ = font.smallCap && !font.IsType0() && !font.hasToUnicode;

    const ZELMatrix glyphSpace = ZELMatrix{size, 0, 0, size, 0, 0}.Then(text.textMatrix).Then(state.graphics.ctm);
    const ZELMatrix inverse = glyphSpace.Inverse();
    const ZELPoint p = inverse.Apply(state.startBox.left, state.startBox.top);
    const ZELPoint q = inverse.Apply(state.startBox.right, state.startBox.bottom);
    const double x0 = std::min(p.x, q.x);
    const ZELRect& box = font.metrics.fontBBox;
    double v;
    if (font.IsType3()) {
      v = x0 - box.left * xs_;
      // A font matrix may turn glyph space upside down, its glyphs drawn below their own baseline: the box
      // reaches up to whichever of its edges lies higher in text space.
      double top = std::max(font.fontMatrix.Apply(box.left, box.top).y, font.fontMatrix.Apply(box.left, box.bottom).y);
      double bottom = font.fontMatrix.Apply(box.right, 0).y;
      // A box that spans no height, given so or through the matrix, is taken as the usual glyph.
      if (box.top == box.bottom || top == bottom) {
        top = kType3Top;
        bottom = 0;
      }
      ascent_ = {0, top, 0, bottom};
      bbox_ = ascent_;
    } else {
      v = x0 + 0.001 * box.left;
      const double a = GlyphAscent(font.metrics);
      const double rise = size != 0 ? text.rise / size : 0;
      ascent_ = {0, 0.001 * a + rise, 0, rise};
      bbox_ = box.top != box.bottom ? ZELRect{0, 0.001 * box.top, 0, 0.001 * box.bottom} : ascent_;
    }
    startX_ = std::isfinite(v) && v >= 0.25 ? v : 0;
    x_ = left_ = right_ = lineStart_ = startX_;
  }

  void Run() {
    const DecodedText& decoded = state_.decoded;
    for (const ShowItem& item : state_.items) {
      if (!item.isString) {
        const double adjustment = -item.adjustment / 1000.0 * th_;
        x_ += adjustment;
        spacing_ += adjustment;
        continue;
      }
      for (std::uint32_t g = item.firstGlyph; g < item.firstGlyph + item.glyphCount; ++g) {
        Glyph(decoded.glyphs[g], decoded.units);
      }
    }
    Flush(left_, right_, runKind_);
    context_.advanceX = (x_ - startX_) * state_.text.fontSize;
  }

 private:
  void Glyph(const DecodedGlyph& glyph, const std::u16string& units) {
    const bool emit = state_.emit;
    if (emit) {
      if (lineStart_ > x_) {
        Flush(left_, right_, runKind_);
        left_ = right_ = lineStart_ = x_;
      } else if (x_ - right_ >= runThreshold_) {
        Flush(left_, right_, runKind_);
        if (!state_.spacesKnown && runKind_ != kCjkRun && right_ < x_) {
          const double end = x_ - right_ - spaceWidth_ < gapThreshold_ ? x_ : right_ + spaceWidth_;
          EmitSpace(right_, end);
        }
        left_ = right_ = x_;
      } else {
        right_ = x_;
      }
    }
    const double penWidth = glyph.width * xs_ * th_;
    // A glyph of no width still takes room in its run, so that its text keeps a rectangle.
    const double width = (glyph.width != 0 ? glyph.width : avgWidth_) * xs_ * th_;
    const bool code32 = glyph.code == 32 && glyph.codeLength == 1;
    const std::u16string_view text(units.data() + glyph.firstUnit, glyph.unitCount);
    bool kept = !text.empty();
    int kind = runKind_;
    if (kept) {
      kind = text.size() == 1 ? CharacterKind(text[0]) : 1;
      if (kind == 1 && IsCJKChar(text[0]) && (state_.font.IsType0() || state_.font.hasToUnicode)) kind = kCjkRun;
      if (kind == 2 && !(width + ws_ + c_ >= width / 2 && width + spacing_ >= width / 2)) {
        kept = false;
        kind = runKind_;
      }
    }
    bool heightChanged = false;
    if (kept && smallCaps_ && kind == 1) {
      const bool lower = IsLatinLowercase(text[0]);
      if (lower == capitals_) {
        capitals_ = !lower;
        heightChanged = true;
      }
    }
    bool forceFlush = false;
    if (kept && code32 && kind != 2 && runKind_ != 2) {
      if (width + ws_ + c_ < width / 2 || width + spacing_ < width / 2) {
        kept = false;
        kind = runKind_;
      } else {
        forceFlush = true;
      }
    }
    if (kept && emit) {
      if (kind != runKind_ || runKind_ == kCjkRun || heightChanged || forceFlush) {
        Flush(left_, x_, runKind_);
        left_ = x_;
      }
      if (heightChanged) state_.fontHeight = capitals_ ? height_ : 0.85 * height_;
      advances_.push_back(width);
      text_.append(text);
      right_ = x_ + width;
    }
    x_ += penWidth + c_ + (code32 ? ws_ : 0);
    spacing_ = c_ + (code32 ? ws_ : 0);
    runKind_ = kind;
  }

  void EmitSpace(double from, double to) {
    std::vector<double>& advance = context_.spaceAdvance;
    advance.assign(1, to - from);
    EmitBoxes(from, to, u" ", 2, advance);
  }

  void Flush(double from, double to, int kind) {
    if (text_.empty()) return;
    EmitBoxes(from, to, text_, kind, advances_);
    text_.clear();
    advances_.clear();
  }

  void EmitBoxes(double from, double to, std::u16string_view text, int kind, const std::vector<double>& advances) {
    ZELRect ascent = ascent_, bbox = bbox_;
    ascent.left = bbox.left = from;
    ascent.right = bbox.right = to;
    const ZELTextState& t = state_.text;
    EmitPhrase(context_, state_, GlyphBoxToDevice(bbox, t.fontSize, t.textMatrix, state_.graphics.ctm),
               GlyphBoxToDevice(ascent, t.fontSize, t.textMatrix, state_.graphics.ctm), text, kind, advances);
  }

  PageLayoutContext& context_;
  GlyphRunState& state_;
  double xs_ = 0.001, th_ = 1, c_ = 0, ws_ = 0;
  double spaceWidth_ = 0, gapThreshold_ = 0, runThreshold_ = 0, avgWidth_ = 0, height_ = 0;
  bool smallCaps_ = false;
  bool capitals_ = true;
  ZELRect ascent_, bbox_;
  double startX_ = 0, x_ = 0, left_ = 0, right_ = 0, lineStart_ = 0, spacing_ = 0;
  int runKind_ = 1;
  // The run being gathered, in the context's space that every show reuses.
  std::u16string& text_;
  std::vector<double>& advances_;
};

}  // namespace

void BuildHorizontalRuns(PageLayoutContext& context, GlyphRunState& state) {
  HorizontalRuns runs(context, state);
  runs.Run();
}

void BuildVerticalGlyphs(PageLayoutContext& context, GlyphRunState& state) {
  const FontRecord& font = state.font;
  const ZELTextState& text = state.text;
  const double size = text.fontSize;
  const double c = size != 0 ? text.charSpacing / size : 0;
  const double ws = size != 0 ? text.wordSpacing / size : 0;
  const ZELRect box = GlyphBox(font.metrics);
  double y = 0;
  std::vector<double> advance(1);
  for (const ShowItem& item : state.items) {
    if (!item.isString) {
      y += -item.adjustment / 1000.0;
      continue;
    }
    for (std::uint32_t g = item.firstGlyph; g < item.firstGlyph + item.glyphCount; ++g) {
      const DecodedGlyph& glyph = state.decoded.glyphs[g];
      const double w1 = (glyph.vertical.w1 != 0 ? glyph.vertical.w1 : -(box.top - box.bottom)) * 0.001;
      const double vx = (glyph.vertical.vx != 0 ? glyph.vertical.vx : box.left - 0.5 * box.right) * 0.001;
      const double vy = (glyph.vertical.vy != 0 ? glyph.vertical.vy : box.top) * 0.001;
      const double gx = -vx, gy = y - vy;
      const std::u16string_view units(state.decoded.units.data() + glyph.firstUnit, glyph.unitCount);
      if (state.emit && !units.empty()) {
        int kind = units.size() == 1 ? CharacterKind(units[0]) : 1;
        if (kind == 1 && IsCJKChar(units[0])) kind = kCjkRun;
        // A glyph stands across its own width, which its origin halves by default (ISO 32000-1, 9.7.4.3); the
        // font's box, often far wider, would lay neighbours over each other. A glyph of no width takes the box.
        const bool wide = glyph.width != 0;
        const ZELRect glyphBox{wide ? gx : gx + 0.001 * box.left, gy + 0.001 * box.top,
                               gx + 0.001 * (wide ? glyph.width : box.right), gy + 0.001 * box.bottom};
        const ZELRect device = GlyphBoxToDevice(glyphBox, size, text.textMatrix, state.graphics.ctm);
        advance[0] = std::fabs(device.bottom - device.top);
        EmitPhrase(context, state, device, device, units, kind, advance);
      }
      const bool code32 = glyph.code == 32 && glyph.codeLength == 1;
      y += w1 + c + (code32 ? ws : 0);
    }
  }
  context.advanceY = y * size;
}

}  // namespace zel::pivra::content
