/*
 * Turns lexer tokens into operands and operators for the interpreter. NextToken maps each simple
 * token directly and hands an opening bracket to Composite, which reads on to the closing one and
 * returns the whole span as one view. While doing so Composite keeps an array's tokens in
 * arrayTokens_, and sets arrayText_ only when they can serve a later text show. The views point
 * into the content data, which must outlive them.
 */
#include "content/interpreter/Tokenizer.h"

#include "content/interpreter/ContentErrors.h"
#include "objects/Limits.h"

namespace zel::pivra::content {

using objects::ZosToken;
using objects::ZosTokenKind;

// Without a '#' the result is a view into the operand, as /F1 gives F1 with no copy. Otherwise it
// points into `scratch`, which must stay alive and unchanged while the name is used.
std::string_view OperandName(const Operand& operand, std::string& scratch PIVRA_LIFETIMEBOUND) {
  const std::string_view text = operand.text;
  if (text.find('#') == std::string_view::npos) return text.empty() ? text : text.substr(1);
  scratch = objects::lexer::DecodeName(text);
  return scratch;
}

// An array or dictionary from its opening token to the closing one that matches it. The tokens of an array
// are kept for a show of its strings, up to the bound.
std::string_view Tokenizer::Composite(const ZosToken& open) {
  const char* start = open.text.data();
  int depth = 1;
  const bool array = open.kind == ZosTokenKind::kArrayOpen;
  bool recording = array;
  bool complete = false;
  bool strings = false;
  if (array) {
    // Reset before reading, so that a throw halfway leaves no array for ArrayTokens to hand out.
    arrayTokens_.clear();
    arrayText_ = {};
  }
  while (true) {
    const ZosToken token = lexer_.Next();
    if (recording) {
      // Tested before the push, so the bound is never exceeded. An array that reaches it unclosed
      // keeps `complete` false and is lexed again by its reader.
      recording = arrayTokens_.size() < objects::limits::kMaxKeptArrayTokens;
      if (recording) {
        arrayTokens_.push_back(token);
        strings = strings || token.kind == ZosTokenKind::kLiteralString || token.kind == ZosTokenKind::kHexString;
        // Recording ends at the first closing bracket, nested or not: [ [ (a) ] (b) ] keeps [, (a)
        // and ], while the loop reads on to the outer end.
        complete = token.kind == ZosTokenKind::kArrayClose;
        recording = !complete;
      }
    }
    switch (token.kind) {
      case ZosTokenKind::kEnd:
        throw StringIterator::EndOfString();
      case ZosTokenKind::kArrayOpen:
      case ZosTokenKind::kDictOpen:
        if (++depth > objects::limits::kMaxNesting) throw Tokenizer::InvalidPageContents(token.text);
        break;
      case ZosTokenKind::kArrayClose:
      case ZosTokenKind::kDictClose:
        if (--depth == 0) {
          const std::string_view whole(start, static_cast<std::size_t>(token.text.data() + token.text.size() - start));
          if (complete && strings) arrayText_ = whole;
          return whole;
        }
        break;
      default:
        if (token.cut) throw StringIterator::EndOfString();
        break;
    }
  }
}

Token Tokenizer::NextToken() {
  const ZosToken token = lexer_.Next();
  Token result;
  result.kind = Token::Kind::kOperand;
  Operand& operand = result.operand;
  operand.text = token.text;
  switch (token.kind) {
    case ZosTokenKind::kEnd:
      result.kind = Token::Kind::kEnd;
      return result;
    case ZosTokenKind::kInteger:
    case ZosTokenKind::kReal:
      operand.kind = OperandKind::kNumber;
      operand.number = token.real;
      return result;
    case ZosTokenKind::kName:
      operand.kind = OperandKind::kName;
      return result;
    case ZosTokenKind::kLiteralString:
    case ZosTokenKind::kHexString:
      if (token.cut) throw StringIterator::EndOfString();
      operand.kind = token.kind == ZosTokenKind::kLiteralString ? OperandKind::kLiteralString : OperandKind::kHexString;
      return result;
    case ZosTokenKind::kArrayOpen:
      operand.kind = OperandKind::kArray;
      operand.text = Composite(token);
      return result;
    case ZosTokenKind::kDictOpen:
      operand.kind = OperandKind::kDictionary;
      operand.text = Composite(token);
      return result;
    case ZosTokenKind::kKeyword:
      // These three are values; passed on as operators they would fail the lookup in Execute.
      if (token.text == "true" || token.text == "false" || token.text == "null") {
        operand.kind = OperandKind::kOther;
        return result;
      }
      result.kind = Token::Kind::kOperator;
      result.name = token.text;
      return result;
    default: {
      // The token is a view into data_, so the pointer difference is its offset, from which the
      // message quotes the stream.
      const auto at = static_cast<std::size_t>(token.text.data() - data_.data());
      throw Tokenizer::InvalidPageContents(data_.substr(at));
    }
  }
}

}  // namespace zel::pivra::content
