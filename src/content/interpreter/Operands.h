// The operands of content operators: views into the content bytes, on a stack of fixed size.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Lifetime.h"

namespace zel::pivra::content {

enum class OperandKind : std::uint8_t { kNumber, kName, kLiteralString, kHexString, kArray, kDictionary, kOther };

struct Operand {
  OperandKind kind = OperandKind::kOther;
  double number = 0;      // for numbers, 0 for anything else
  std::string_view text;  // the operand as written: a name with its slash, a string with its delimiters
  bool IsString() const { return kind == OperandKind::kLiteralString || kind == OperandKind::kHexString; }
};

// Operators use their last operands and ignore any before; only the last ones are kept.
class OperandStack {
 public:
  static constexpr std::size_t kCapacity = 48;

  void Push(const Operand& operand) {
    if (count_ == kCapacity) {
      for (std::size_t i = 1; i < kCapacity; ++i) items_[i - 1] = items_[i];
      --count_;
    }
    items_[count_++] = operand;
  }
  void Clear() { count_ = 0; }
  std::size_t Size() const { return count_; }
  // Operands are handed out as copies: Push shifts the stack when it is full, and a reference would then
  // name another operand. Their texts are views into the content bytes, not into the stack.
  // The operand `back` places from the end: 0 is the last.
  Operand FromEnd(std::size_t back) const { return items_[count_ - 1 - back]; }
  // Operand i of the last n, in content order.
  Operand Last(std::size_t n, std::size_t i) const { return items_[count_ - n + i]; }
  double Number(std::size_t n, std::size_t i) const { return Last(n, i).number; }

 private:
  std::array<Operand, kCapacity> items_{};
  std::size_t count_ = 0;
};

// A name operand's text, its escapes decoded; `scratch` holds the result when decoding was needed.
std::string_view OperandName(const Operand& operand, std::string& scratch PIVRA_LIFETIMEBOUND);

}  // namespace zel::pivra::content
