/*
 * Interprets a content stream: Execute reads tokens, stacks operands and hands each known operator
 * to Dispatch, which updates the graphics and text state or passes work to text, path, image and
 * form code. Forms come back into Execute through Do, on the same operand stack, states and path,
 * with only the resource owner and compatibility depth set aside. Operators handled here that have
 * too few operands are ignored, whereas an unknown operator is an error outside a BX section.
 */
#include "content/interpreter/ZELContents.h"

#include <algorithm>
#include <cmath>

#include "content/fonts/FontCache.h"
#include "content/images/InlineImage.h"
#include "content/interpreter/ContentErrors.h"
#include "content/interpreter/Resources.h"
#include "content/interpreter/Tokenizer.h"
#include "content/layout/PageLayoutContext.h"
#include "content/layout/PathAnalysis.h"
#include "content/text/TextShowing.h"
#include "objects/Limits.h"

namespace zel::pivra::content {

using objects::limits::kMaxSavedStates;

namespace {

// Callers check for six operands first.
ZELMatrix MatrixOf(const OperandStack& operands) {
  return {operands.Number(6, 0), operands.Number(6, 1), operands.Number(6, 2),
          operands.Number(6, 3), operands.Number(6, 4), operands.Number(6, 5)};
}

}  // namespace

// Runs nest, so the outer owner and compatibility depth wait in locals and are put back at the end
// of the data. An exception skips that step.
void ZELContents::Execute(std::string_view data, ZELResources& owner) {
  if (data.empty()) return;
  ZELResources* const outerOwner = owner_;
  const int outerCompat = compatDepth_;
  owner_ = &owner;
  // Each stream starts outside any BX section: a form called between its caller's BX and EX still
  // fails on an unknown operator.
  compatDepth_ = 0;
  Tokenizer lexer(data);
  while (true) {
    const Token token = lexer.NextToken();
    if (token.kind == Token::Kind::kEnd) break;
    if (token.kind == Token::Kind::kOperand) {
      operands_.Push(token.operand);
      continue;
    }
    const ContentOperator op = FindOperator(token.name);
    if (op == ContentOperator::kUnknown) {
      if (compatDepth_ <= 0) throw ZELContents::InvalidToken(token.name);
    } else {
      // The lexer goes along because an inline image reads its data from the same position.
      Dispatch(op, lexer);
    }
    operands_.Clear();
  }
  operands_.Clear();
  owner_ = outerOwner;
  compatDepth_ = outerCompat;
}

// With the stack full, two more saves only raise unsavedPushes_ to 2. The next two restores count
// it down and leave the state as it is, and the third pops a real entry, so the pairs stay
// matched.
void ZELContents::SaveState() {
  if (saved_.size() >= kMaxSavedStates) {
    ++unsavedPushes_;
    return;
  }
  saved_.push_back({gstate_, tstate_});
}

void ZELContents::RestoreState() {
  if (unsavedPushes_ > 0) {
    --unsavedPushes_;
    return;
  }
  // A restore without a save is ignored.
  if (saved_.empty()) return;
  gstate_ = std::move(saved_.back().graphics);
  tstate_ = saved_.back().text;
  saved_.pop_back();
}

// The size takes effect even when the name is not found; the font then stays the previous one. A
// font that is found but has no record sets fontUnreadable.
void ZELContents::SetFont() {
  if (operands_.Size() < 2) return;
  tstate_.fontSize = operands_.FromEnd(0).number;
  bool found = false;
  std::string scratch;
  const FontRecord* font = owner_->Font(OperandName(operands_.FromEnd(1), scratch), context_.fonts, found);
  if (found) {
    tstate_.font = font;
    tstate_.fontUnreadable = !font;
  }
}

void ZELContents::ShowOperand(const Operand& operand, const Tokenizer& lexer) {
  ShowText(context_, gstate_, tstate_, operand, lexer.ArrayTokens(operand.text));
}

// With leading 12 and an unscaled line matrix at (100, 700), the next line starts at (100, 688).
void ZELContents::NextLine() {
  tstate_.lineMatrix = ZELMatrix{1, 0, 0, 1, 0, -tstate_.leading}.Then(tstate_.lineMatrix);
  tstate_.textMatrix = tstate_.lineMatrix;
}

void ZELContents::Dispatch(ContentOperator op, Tokenizer& lexer) {
  using Op = ContentOperator;
  const std::size_t n = operands_.Size();
  switch (op) {
    case Op::kq:
      SaveWithClip();
      break;
    case Op::kQ:
      RestoreWithClip();
      break;
    case Op::kQq:
      RestoreWithClip();
      SaveWithClip();
      break;
    case Op::kcm:
      // The new matrix applies before the current one, so it works in the coordinates already in
      // force.
      if (n >= 6) gstate_.ctm = MatrixOf(operands_).Then(gstate_.ctm);
      break;
    case Op::kg:
    case Op::kG:
      if (n >= 1) SetColor(op == Op::kg, ZELColorSpace::DeviceGray(), 1);
      break;
    case Op::krg:
    case Op::kRG:
      if (n >= 3) SetColor(op == Op::krg, ZELColorSpace::DeviceRGB(), 3);
      break;
    case Op::kk:
    case Op::kK:
      if (n >= 4) SetColor(op == Op::kk, ZELColorSpace::DeviceCMYK(), 4);
      break;
    case Op::kcs:
    case Op::kCS:
      SetColorSpace(op == Op::kcs);
      break;
    case Op::ksc:
    case Op::kSC:
      SetColorComponents(op == Op::ksc, false);
      break;
    case Op::kscn:
    case Op::kSCN:
      SetColorComponents(op == Op::kscn, true);
      break;
    case Op::kDo:
      PaintXObject();
      break;
    case Op::kBX:
      ++compatDepth_;
      break;
    case Op::kEX:
      --compatDepth_;
      break;
    case Op::kBI:
      PaintInlineImage(lexer);
      break;
    case Op::kBT:
      tstate_.textMatrix = tstate_.lineMatrix = ZELMatrix{};
      break;
    case Op::kTc:
      if (n >= 1) tstate_.charSpacing = operands_.FromEnd(0).number;
      break;
    case Op::kTw:
      if (n >= 1) tstate_.wordSpacing = operands_.FromEnd(0).number;
      break;
    case Op::kTL:
      if (n >= 1) tstate_.leading = operands_.FromEnd(0).number;
      break;
    case Op::kTs:
      if (n >= 1) tstate_.rise = operands_.FromEnd(0).number;
      break;
    case Op::kTz:
      // The operand is a percentage: 80 becomes 0.8.
      if (n >= 1) tstate_.horizScale = operands_.FromEnd(0).number / 100.0;
      break;
    case Op::kTr:
      if (n >= 1) {
        const double mode = std::trunc(operands_.FromEnd(0).number);
        // The range is tested before the cast, since converting a double that int cannot hold is
        // undefined. 2.7 gives 2; a value out of range, or NaN, which fails both comparisons,
        // gives 0.
        tstate_.renderMode = mode > -1000 && mode < 1000 ? static_cast<int>(mode) : 0;
      }
      break;
    case Op::kTf:
      SetFont();
      break;
    case Op::kTd:
    case Op::kTD:
      if (n >= 2) {
        const double tx = operands_.Number(2, 0), ty = operands_.Number(2, 1);
        // The offset is in the line matrix's own units: under a scale of 2, a tx of 5 moves the
        // line by 10. It starts from the line matrix, not the text matrix, so text already shown
        // does not shift it.
        tstate_.lineMatrix = ZELMatrix{1, 0, 0, 1, tx, ty}.Then(tstate_.lineMatrix);
        tstate_.textMatrix = tstate_.lineMatrix;
        // 0 -14 TD sets the leading to 14, so a following T* moves down by the same step.
        if (op == Op::kTD) tstate_.leading = -ty;
      }
      break;
    case Op::kTm:
      if (n >= 6) tstate_.textMatrix = tstate_.lineMatrix = MatrixOf(operands_);
      break;
    case Op::kTStar:
      NextLine();
      break;
    case Op::kTj:
    case Op::kTJ:
      if (n >= 1) ShowOperand(operands_.FromEnd(0), lexer);
      break;
    case Op::kQuote:
      // The line advances even when there is no string to show.
      NextLine();
      if (n >= 1) ShowOperand(operands_.FromEnd(0), lexer);
      break;
    case Op::kDoubleQuote:
      if (n >= 3) {
        // Word spacing comes first, then character spacing, then the string. Both are set before
        // the show, which reads them from tstate_.
        tstate_.wordSpacing = operands_.Number(3, 0);
        tstate_.charSpacing = operands_.Number(3, 1);
        NextLine();
        ShowOperand(operands_.FromEnd(0), lexer);
      }
      break;
    default:
      // Marked content and graphics-state dictionaries change nothing that the layout reads.
      PathOperator(op);
      break;
  }
}

}  // namespace zel::pivra::content
