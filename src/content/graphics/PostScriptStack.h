// The values, stack and operators of PostScript calculator functions (ISO 32000-1, 7.10.5.2).
#pragma once

#include <cstdint>
#include <string_view>

namespace zel::pivra::content::postscript {

// The codes up to kXor are the indices of the same names in kNames, as in kAdd = 1 and kNames[1] =
// "add". A new operator has to go into both at the same place in the alphabet. The last three have
// no name in the table and must stay behind the others.
enum Op : int {
  kAbs,
  kAdd,
  kAnd,
  kAtan,
  kBitshift,
  kCeiling,
  kCopy,
  kCos,
  kCvi,
  kCvr,
  kDiv,
  kDup,
  kEq,
  kExch,
  kExp,
  kFalse,
  kFloor,
  kGe,
  kGt,
  kIdiv,
  kIndex,
  kLe,
  kLn,
  kLog,
  kLt,
  kMod,
  kMul,
  kNe,
  kNeg,
  kNot,
  kOr,
  kPop,
  kRoll,
  kRound,
  kSin,
  kSqrt,
  kSub,
  kTrue,
  kTruncate,
  kXor,
  kIf,
  kIfElse,
  kReturn
};

// Sorted by name, for a binary search.
constexpr std::string_view kNames[] = {"abs",   "add",   "and", "atan", "bitshift", "ceiling", "copy",     "cos",
                                       "cvi",   "cvr",   "div", "dup",  "eq",       "exch",    "exp",      "false",
                                       "floor", "ge",    "gt",  "idiv", "index",    "le",      "ln",       "log",
                                       "lt",    "mod",   "mul", "ne",   "neg",      "not",     "or",       "pop",
                                       "roll",  "round", "sin", "sqrt", "sub",      "true",    "truncate", "xor"};

inline constexpr int kStackSize = 100;

// The type tells which field counts; the others are left at zero. A default value is the integer
// 0, which is also what the stack hands out when it has no entry.
struct Value {
  enum Type : std::uint8_t { kBoolean, kInteger, kReal, kOperator, kBlock } type = kInteger;
  bool boolean = false;
  std::int32_t integer = 0;  // also the operator code or the block position
  double real = 0;
  double Number() const { return type == kReal ? real : type == kInteger ? integer : 0; }
};

// Grows downward: top_ starts at kStackSize and falls with each push, so the entry at depth d is
// entries_[top_ + d].
class Stack {
 public:
  void Push(Value value) {
    // A push onto a full stack is dropped without notice, leaving the earlier entries as they are.
    if (top_ > 0) entries_[--top_] = value;
  }
  void PushReal(double value) { Push({Value::kReal, false, 0, value}); }
  void PushInt(std::int32_t value) { Push({Value::kInteger, false, value, 0}); }
  void PushBool(bool value) { Push({Value::kBoolean, value, 0, 0}); }
  bool Empty() const { return top_ >= kStackSize; }
  // A copy, so that it stays what it was while the stack moves on.
  Value Top(int depth = 0) const { return top_ + depth < kStackSize && depth >= 0 ? entries_[top_ + depth] : Value{}; }
  Value Pop() {
    if (Empty()) return {};
    return entries_[top_++];
  }
  // The typed pops remove the top only when its type fits. Otherwise they return 0 or false and
  // leave it there for the next operator.
  double PopNumber() { return Top().type == Value::kInteger || Top().type == Value::kReal ? Pop().Number() : 0; }
  std::int32_t PopInteger() { return Top().type == Value::kInteger ? Pop().integer : 0; }
  bool PopBoolean() { return Top().type == Value::kBoolean ? Pop().boolean : false; }
  // Missing entries count as integers here, since Top gives a default Value for them.
  bool TwoInts() const { return Top(0).type == Value::kInteger && Top(1).type == Value::kInteger; }
  int Size() const { return kStackSize - top_; }
  void Roll(int n, int j) {
    if (n <= 0 || n > Size()) return;
    // Brings j into the range 0 to n - 1, turning a negative roll into the matching positive one:
    // n = 3 and j = -1 give 2.
    j = j >= 0 ? j % n : (n - (-j) % n) % n;
    for (int step = 0; step < j; ++step) {
      // Each step takes the top entry to the bottom of the n and moves the others up by one, so a
      // b c rolled by 1 becomes c a b.
      const Value moved = entries_[top_];
      for (int i = 0; i < n - 1; ++i) entries_[top_ + i] = entries_[top_ + i + 1];
      entries_[top_ + n - 1] = moved;
    }
  }

 private:
  Value entries_[kStackSize];
  int top_ = kStackSize;
};

// Runs one operator other than if, ifelse and return on the stack.
void Apply(Stack& stack, int op);

}  // namespace zel::pivra::content::postscript
