// Content stream syntax (ISO 32000-1, 7.2 and 7.8.2) on top of the object layer's lexer: every token is a
// view; arrays and dictionaries are taken whole as one operand, nesting included.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/interpreter/ContentErrors.h"
#include "content/interpreter/Operands.h"
#include "objects/ZosLexer.h"

namespace zel::pivra::content {

struct Token {
  enum class Kind { kEnd, kOperand, kOperator } kind = Kind::kEnd;
  Operand operand;
  std::string_view name;  // the operator's name
};

class Tokenizer {
 public:
  using Exception = ZELAreaException<Tokenizer>;
  class InvalidPageContents : public Exception {
   public:
    // The message shows the stream from the offending byte on, at most 10 bytes of it.
    explicit InvalidPageContents(std::string_view rest)
        : Exception("Invalid page stream starting: " + std::string(rest.substr(0, 10))) {}
  };

  explicit Tokenizer(std::string_view data) : data_(data), lexer_(data) {}

  // The next operand or operator. Throws Tokenizer::InvalidPageContents for a byte that starts no token
  // and StringIterator::EndOfString for a string, array or dictionary cut by the end of the data.
  Token NextToken();

  // The tokens of the latest array operand, from its first element to the first closing bracket (a nested
  // array's, when one comes first), so that a show of its strings need not lex it again; null when the
  // operand is not that array, when the array holds no string, or when it is too long to be kept: then a
  // reader lexes it again.
  const std::vector<objects::ZosToken>* ArrayTokens(std::string_view operand) const {
    const bool latest = operand.data() == arrayText_.data() && operand.size() == arrayText_.size();
    return latest && !arrayText_.empty() ? &arrayTokens_ : nullptr;
  }
  // How many tokens the tokenizer holds of the latest array: at most limits::kMaxKeptArrayTokens.
  std::size_t KeptTokenCount() const { return arrayTokens_.size(); }

  objects::ZosLexer& Lexer() { return lexer_; }
  std::string_view Data() const { return data_; }

 private:
  std::string_view Composite(const objects::ZosToken& open);

  std::string_view data_;
  objects::ZosLexer lexer_;
  std::vector<objects::ZosToken> arrayTokens_;
  std::string_view arrayText_;  // the array whose tokens arrayTokens_ holds, all of them
};

}  // namespace zel::pivra::content
