// Type 4 functions (ISO 32000-1, 7.10.5): a PostScript calculator program, parsed once into a flat code
// array with jump positions for if and ifelse, and run on a stack of 100 typed entries.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "content/graphics/Function.h"
#include "content/graphics/PostScriptStack.h"
#include "content/interpreter/ContentErrors.h"
#include "objects/Limits.h"
#include "objects/ZosLexer.h"

namespace zel::pivra::content {

using objects::limits::kMaxPostScriptBlockDepth;
using objects::limits::kMaxPostScriptProgram;

using objects::ZosHandle;
using objects::ZosObjType;

namespace {

using namespace postscript;

// The braces never reach the code array: a block is a run of entries closed by kReturn, and if or
// ifelse stands before its blocks, although the source puts it after them. Parsing fills program_
// in the constructor alone; Evaluate only reads it and keeps its stack local.
class PostScriptFunction final : public Function {
 public:
  // The domain and range have to be read first, as rangeGiven_ is tested next and Evaluate takes
  // its loop bounds from the input and output counts. Whatever follows the program's closing brace
  // is not looked at.
  PostScriptFunction(const ZosHandle& stream, const ZosHandle& dict) {
    ReadDomainAndRange(dict);
    if (!rangeGiven_) throw Function::InvalidFunction("Type 4 function is missing range");
    if (stream.Type() != ZosObjType::kStream) throw Function::InvalidFunction("Type 4 function isn't a stream");
    const std::string text = stream.StreamData();
    objects::ZosLexer lexer(text);
    if (lexer.Next().kind != objects::ZosTokenKind::kBraceOpen) {
      throw Function::InvalidFunction("Expected '{' at start of PostScript function");
    }
    ParseBlock(lexer, 0);
  }
  std::unique_ptr<Function> Clone() const override { return std::make_unique<PostScriptFunction>(*this); }

  void Evaluate(const double* in, double* out) const override {
    Stack stack;
    for (int i = 0; i < inputCount_; ++i) stack.PushReal(in[i]);
    Run(stack, 0, 0);
    // The last output lies on top of the stack, so outputs are taken in reverse. A program that
    // leaves too few numbers yields 0 for the missing ones before clipping, and surplus entries
    // below are ignored.
    for (int j = outputCount_ - 1; j >= 0; --j) out[j] = ClipToRange(j, stack.PopNumber());
  }

 private:
  // Writes at a position that may lie past the end, growing the array with default entries.
  // ParseCondition relies on this to reserve slots and fill them in later.
  void Put(std::size_t at, Value value) {
    if (at >= kMaxPostScriptProgram) throw Function::InvalidFunction("PostScript function too long");
    if (program_.size() <= at) program_.resize(at + 1);
    program_[at] = value;
  }

  // Parses up to the closing brace; returns the position after the block's return.
  // NOLINTNEXTLINE(misc-no-recursion): kMaxPostScriptBlockDepth bounds it
  std::size_t ParseBlock(objects::ZosLexer& lexer, int depth) {
    if (depth > kMaxPostScriptBlockDepth) throw Function::InvalidFunction("PostScript function nested too deeply");
    std::size_t at = program_.size();
    while (true) {
      const objects::ZosToken token = lexer.Next();
      switch (token.kind) {
        case objects::ZosTokenKind::kEnd:
          throw Function::InvalidFunction("Unexpected end of PostScript function stream");
        case objects::ZosTokenKind::kInteger:
          Put(at++, {Value::kInteger, false, static_cast<std::int32_t>(token.integer), 0});
          continue;
        case objects::ZosTokenKind::kReal:
          Put(at++, {Value::kReal, false, 0, token.real});
          continue;
        case objects::ZosTokenKind::kBraceClose:
          Put(at++, {Value::kOperator, false, kReturn, 0});
          return at;
        case objects::ZosTokenKind::kBraceOpen:
          at = ParseCondition(lexer, at, depth);
          continue;
        default:
          break;
      }
      // The index in kNames is the operator code itself. The names if and ifelse are absent from
      // the table, so either one without a block before it is refused here as unknown.
      const auto* found = std::lower_bound(std::begin(kNames), std::end(kNames), token.text);
      if (found == std::end(kNames) || *found != token.text) {
        throw Function::InvalidFunction("Unknown operator '" + std::string(token.text.substr(0, 32)) +
                                        "' in PostScript function");
      }
      Put(at++, {Value::kOperator, false, static_cast<std::int32_t>(found - std::begin(kNames)), 0});
    }
  }

  // { ... } if, or { ... } { ... } ifelse: the operator, the else position and the position after both.
  // NOLINTNEXTLINE(misc-no-recursion): kMaxPostScriptBlockDepth bounds it
  std::size_t ParseCondition(objects::ZosLexer& lexer, std::size_t opAt, int depth) {
    // Reserves three slots, the operator, the else position and the end position, before the block
    // is parsed. ParseBlock starts at program_.size(), so this puts the first block at opAt + 3,
    // where Run expects it. For { 0 gt { 1 } { 2 } ifelse }, opAt is 2, the blocks start at 5 and
    // 7, and slots 3 and 4 hold 7 and 9.
    Put(opAt + 2, {});
    std::size_t after = ParseBlock(lexer, depth + 1);
    objects::ZosToken token = lexer.Next();
    std::int32_t elseAt = -1;
    if (token.kind == objects::ZosTokenKind::kBraceOpen) {
      elseAt = static_cast<std::int32_t>(after);
      after = ParseBlock(lexer, depth + 1);
      token = lexer.Next();
    }
    // The number of blocks must match the operator: one for if, two for ifelse. With if, the slot
    // at opAt + 1 keeps its default value and is never read.
    if (token.text == "if" && elseAt < 0) {
      Put(opAt, {Value::kOperator, false, kIf, 0});
    } else if (token.text == "ifelse" && elseAt >= 0) {
      Put(opAt, {Value::kOperator, false, kIfElse, 0});
      Put(opAt + 1, {Value::kBlock, false, elseAt, 0});
    } else {
      throw Function::InvalidFunction("Expected if/ifelse operator in PostScript function");
    }
    Put(opAt + 2, {Value::kBlock, false, static_cast<std::int32_t>(after), 0});
    return after;
  }

  // NOLINTNEXTLINE(misc-no-recursion): kMaxPostScriptBlockDepth bounds it
  void Run(Stack& stack, std::size_t at, int depth) const {
    // Run descends exactly as the parser did, one level for each block, so a program that parsed
    // stays within this limit.
    if (depth > kMaxPostScriptBlockDepth) return;
    while (at < program_.size()) {
      const Value& entry = program_[at];
      if (entry.type == Value::kInteger || entry.type == Value::kReal) {
        stack.Push(entry);
        ++at;
        continue;
      }
      if (entry.type != Value::kOperator) return;
      const std::size_t opAt = at++;
      if (entry.integer == kReturn) return;
      if (entry.integer == kIf || entry.integer == kIfElse) {
        // A top entry that isn't a boolean counts as false and stays on the stack.
        const bool condition = stack.PopBoolean();
        if (condition) {
          Run(stack, opAt + 3, depth + 1);
        } else if (entry.integer == kIfElse) {
          Run(stack, static_cast<std::size_t>(program_[opAt + 1].integer), depth + 1);
        }
        // The chosen block ended at its own kReturn, which only left the inner Run. Execution
        // resumes after both blocks; going on from opAt + 1 would run into the position slots.
        at = static_cast<std::size_t>(program_[opAt + 2].integer);
        continue;
      }
      Apply(stack, entry.integer);
    }
  }

  std::vector<Value> program_;
};

}  // namespace

std::unique_ptr<Function> MakePostScriptFunction(const ZosHandle& stream, const ZosHandle& dict) {
  return std::make_unique<PostScriptFunction>(stream, dict);
}

}  // namespace zel::pivra::content
