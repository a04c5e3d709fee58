/*
 * Carries out a single calculator operator on the typed stack, popping its operands and pushing
 * its result. Operands come off last first, so the right-hand one is read before the left. Integer
 * and real operands take separate paths where the result type depends on them. Nothing here
 * reports an error: the stack answers an unsuitable or absent operand with a zero value, and
 * overflow, division by zero and out-of-range counts have fixed outcomes.
 */
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "content/graphics/PostScriptStack.h"

namespace zel::pivra::content::postscript {

// Degrees in one radian: multiplying turns radians into degrees, dividing turns degrees into
// radians.
constexpr double kDegrees = 180.0 / std::numbers::pi;

void Apply(Stack& stack, int op) {
  // Keeps the low 32 bits of a result computed in 64 bits, so that integer overflow wraps instead
  // of being undefined: 2147483647 + 1 becomes -2147483648.
  const auto wrap = [](std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); };
  switch (op) {
    case kAbs:
      // An empty stack reports an integer 0 as its top, so abs, neg and not take the integer path
      // there and push a result.
      if (stack.Top().type == Value::kInteger)
        stack.PushInt(wrap(std::llabs(stack.PopInteger())));
      else
        stack.PushReal(std::fabs(stack.PopNumber()));
      break;
    case kAdd:
    case kSub:
    case kMul:
      if (stack.TwoInts()) {
        // The two declarators are initialised in order, which makes b the top operand and a the
        // one below. Holding them in 64 bits leaves room for the full product of two 32-bit
        // integers.
        const std::int64_t b = stack.PopInteger(), a = stack.PopInteger();
        stack.PushInt(wrap(op == kAdd ? a + b : op == kSub ? a - b : a * b));
      } else {
        const double b = stack.PopNumber(), a = stack.PopNumber();
        stack.PushReal(op == kAdd ? a + b : op == kSub ? a - b : a * b);
      }
      break;
    case kAnd:
    case kOr:
    case kXor:
      if (stack.TwoInts()) {
        const std::int32_t b = stack.PopInteger(), a = stack.PopInteger();
        stack.PushInt(op == kAnd ? (a & b) : op == kOr ? (a | b) : (a ^ b));
      } else {
        const bool b = stack.PopBoolean(), a = stack.PopBoolean();
        stack.PushBool(op == kAnd ? (a && b) : op == kOr ? (a || b) : (a != b));
      }
      break;
    case kAtan: {
      const double den = stack.PopNumber(), num = stack.PopNumber();
      double angle = std::atan2(num, den) * kDegrees;
      // atan2 gives -180 to 180 degrees, while the operator's result runs from 0 up to 360: num -1
      // and den 0 give -90, which becomes 270.
      if (angle < 0) angle += 360;
      stack.PushReal(angle);
      break;
    }
    case kBitshift: {
      const std::int32_t shift = stack.PopInteger();
      const auto value = static_cast<std::uint32_t>(stack.PopInteger());
      std::uint32_t result = value;
      // Shifting a 32-bit value by 32 or more is undefined in C++, so such shifts give 0 outright.
      // The value is unsigned so that a right shift fills with zeros: -1 shifted by -28 gives 15.
      if (shift >= 32 || shift <= -32)
        result = 0;
      else if (shift > 0)
        result = value << shift;
      else if (shift < 0)
        result = value >> -shift;
      stack.PushInt(static_cast<std::int32_t>(result));
      break;
    }
    case kCeiling:
    case kFloor:
    case kRound:
    case kTruncate:
      // Integers are already whole and stay on the stack untouched, keeping their type.
      if (stack.Top().type != Value::kInteger) {
        const double r = stack.PopNumber();
        stack.PushReal(op == kCeiling ? std::ceil(r)
                       : op == kFloor ? std::floor(r)
                       : op == kRound ? (r >= 0 ? std::floor(r + 0.5) : std::ceil(r - 0.5))
                                      : std::trunc(r));
      }
      break;
    case kCopy: {
      const int n = stack.PopInteger();
      if (n <= 0 || n > stack.Size()) break;
      // Each push moves the stack by one, so the constant depth n - 1 reaches the next entry every
      // time. With a b c and n = 2 it reads b, then c, giving a b c b c.
      for (int i = 0; i < n; ++i) stack.Push(stack.Top(n - 1));
      break;
    }
    case kCos:
    case kSin: {
      const double angle = stack.PopNumber() / kDegrees;
      stack.PushReal(op == kCos ? std::cos(angle) : std::sin(angle));
      break;
    }
    case kCvi:
      if (stack.Top().type != Value::kInteger) {
        const double r = std::trunc(stack.PopNumber());
        // Converting a double that doesn't fit into an integer is undefined, so values outside the
        // limits become 0. NaN fails both comparisons and becomes 0 too.
        stack.PushInt(r > INT32_MIN && r < INT32_MAX ? static_cast<std::int32_t>(r) : 0);
      }
      break;
    case kCvr:
      if (stack.Top().type != Value::kReal) stack.PushReal(stack.PopNumber());
      break;
    case kDiv: {
      const double b = stack.PopNumber(), a = stack.PopNumber();
      // Dividing by zero gives 0, so no infinity or NaN arises from a zero divisor.
      stack.PushReal(b == 0 ? 0 : a / b);
      break;
    }
    case kDup:
      if (!stack.Empty()) stack.Push(stack.Top());
      break;
    case kEq:
    case kNe:
    case kGe:
    case kGt:
    case kLe:
    case kLt: {
      bool result;
      // The type of the top entry alone decides how both are compared. Booleans know only
      // equality, so every operator but ne acts as eq on them.
      const auto type = stack.Top().type;
      if (type == Value::kBoolean) {
        const bool b = stack.PopBoolean(), a = stack.PopBoolean();
        result = op == kNe ? a != b : a == b;
      } else {
        const double b = stack.PopNumber(), a = stack.PopNumber();
        result = op == kEq   ? a == b
                 : op == kNe ? !(a == b)
                 : op == kGe ? a >= b
                 : op == kGt ? a > b
                 : op == kLe ? a <= b
                             : a < b;
      }
      stack.PushBool(result);
      break;
    }
    case kExch:
      // A roll of two entries by one is a swap; with fewer than two entries Roll does nothing.
      stack.Roll(2, 1);
      break;
    case kExp: {
      const double b = stack.PopNumber(), a = stack.PopNumber();
      stack.PushReal(std::pow(a, b));
      break;
    }
    case kFalse:
    case kTrue:
      stack.PushBool(op == kTrue);
      break;
    case kIdiv:
    case kMod: {
      const std::int32_t b = stack.PopInteger(), a = stack.PopInteger();
      // Besides division by zero, INT32_MIN / -1 has to be caught, as its quotient doesn't fit
      // into 32 bits and the division is undefined. Both operators give 0 in these cases.
      if (b == 0 || (a == INT32_MIN && b == -1))
        stack.PushInt(0);
      else
        stack.PushInt(op == kIdiv ? a / b : a % b);
      break;
    }
    case kIndex: {
      const int i = stack.PopInteger();
      // The index no longer counts itself, having been popped: 0 copies the top entry, as dup
      // does.
      if (i >= 0 && i < stack.Size()) stack.Push(stack.Top(i));
      break;
    }
    case kLn:
    case kLog: {
      const double value = stack.PopNumber();
      stack.PushReal(op == kLn ? std::log(value) : std::log10(value));
      break;
    }
    case kNeg:
      if (stack.Top().type == Value::kInteger)
        stack.PushInt(wrap(-std::int64_t{stack.PopInteger()}));
      else
        stack.PushReal(-stack.PopNumber());
      break;
    case kNot:
      if (stack.Top().type == Value::kInteger)
        stack.PushInt(~stack.PopInteger());
      else
        stack.PushBool(!stack.PopBoolean());
      break;
    case kPop:
      stack.Pop();
      break;
    case kRoll: {
      // The shift lies above the count, so j has to be popped before n.
      const int j = stack.PopInteger();
      const int n = stack.PopInteger();
      stack.Roll(n, j);
      break;
    }
    case kSqrt:
      stack.PushReal(std::sqrt(stack.PopNumber()));
      break;
    // kIf, kIfElse and kReturn need positions in the program, which Run has and this function
    // doesn't, so here they do nothing.
    default:
      break;
  }
}

}  // namespace zel::pivra::content::postscript
