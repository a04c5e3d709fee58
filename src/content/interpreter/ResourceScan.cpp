#include "content/interpreter/ResourceScan.h"

#include <array>
#include <cstdint>
#include <unordered_set>

#include "objects/ZosLexer.h"

namespace zel::pivra::content {

namespace {

namespace lexer = objects::lexer;

// The class of every byte, looked up once per byte: the scan reads every byte of every page's content.
enum class ByteClass : std::uint8_t { kRegular, kSpace, kDelimiter };

constexpr std::array<ByteClass, 256> kByteClasses = [] {
  std::array<ByteClass, 256> classes{};
  for (int byte = 0; byte < 256; ++byte) {
    const auto value = static_cast<unsigned char>(byte);
    classes[value] = lexer::IsWhitespace(value)  ? ByteClass::kSpace
                     : lexer::IsDelimiter(value) ? ByteClass::kDelimiter
                                                 : ByteClass::kRegular;
  }
  return classes;
}();

bool IsSpace(char byte) { return kByteClasses[static_cast<unsigned char>(byte)] == ByteClass::kSpace; }
bool IsRegular(char byte) { return kByteClasses[static_cast<unsigned char>(byte)] == ByteClass::kRegular; }

// What a token of content is to the scan (ISO 32000-1, 7.8.2): an operand (a name, or anything else:
// numbers, strings, and arrays and dictionaries as one operand each), or an operator. The scan looks only
// at names and operators, so it passes over everything else without reading it.
enum class TokenKind { kEnd, kName, kOtherOperand, kOperator };

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::string_view text;
};

class ContentCursor {
 public:
  explicit ContentCursor(std::string_view content) : text_(content) {}

  std::size_t Position() const { return position_; }

  Token Next() {
    int nesting = 0;
    while (true) {
      SkipSpaceAndComments();
      if (position_ >= text_.size()) return {};
      const std::size_t start = position_;
      const char byte = text_[position_];
      Token token;
      if (byte == '/') {
        ++position_;
        SkipRegular();
        token = {TokenKind::kName, text_.substr(start, position_ - start)};
      } else if (byte == '(') {
        SkipLiteralString();
        token = {TokenKind::kOtherOperand, {}};
      } else if (byte == '<' || byte == '[') {
        if (byte == '<' && !At(position_ + 1, '<')) {
          SkipHexString();
          token = {TokenKind::kOtherOperand, {}};
        } else {
          position_ += byte == '<' ? 2 : 1;
          ++nesting;
          continue;
        }
      } else if (byte == '>' || byte == ']') {
        position_ += byte == '>' && At(position_ + 1, '>') ? 2 : 1;
        if (nesting == 0 || --nesting > 0) continue;
        token = {TokenKind::kOtherOperand, {}};
      } else if (!IsRegular(byte)) {
        ++position_;  // a stray delimiter: passed over
        continue;
      } else {
        SkipRegular();
        const std::string_view word = text_.substr(start, position_ - start);
        const bool number = (byte >= '0' && byte <= '9') || byte == '-' || byte == '+' || byte == '.';
        const bool operand = number || word == "true" || word == "false" || word == "null";
        token = {operand ? TokenKind::kOtherOperand : TokenKind::kOperator, word};
      }
      // Inside an array or a dictionary, tokens belong to that one operand.
      if (nesting == 0) return token;
    }
  }

  // Passes over an inline image (ISO 32000-1, 8.9.7): its entries up to "ID", then its data up to an "EI"
  // that stands alone between white space, which is where readers find its end.
  void SkipInlineImage() {
    for (Token token = Next(); token.kind != TokenKind::kEnd; token = Next()) {
      if (token.kind == TokenKind::kOperator && token.text == "ID") break;
    }
    for (std::size_t at = position_ + 1; at + 2 <= text_.size(); ++at) {
      if (text_[at] == 'E' && text_[at + 1] == 'I' && IsSpace(text_[at - 1]) &&
          (at + 2 == text_.size() || !IsRegular(text_[at + 2]))) {
        position_ = at + 2;
        return;
      }
    }
    position_ = text_.size();
  }

 private:
  bool At(std::size_t index, char byte) const { return index < text_.size() && text_[index] == byte; }

  void SkipRegular() {
    while (position_ < text_.size() && IsRegular(text_[position_])) ++position_;
  }

  void SkipSpaceAndComments() {
    while (position_ < text_.size()) {
      if (IsSpace(text_[position_])) {
        ++position_;
      } else if (text_[position_] == '%') {
        while (position_ < text_.size() && text_[position_] != '\n' && text_[position_] != '\r') ++position_;
      } else {
        return;
      }
    }
  }

  void SkipLiteralString() {
    const std::size_t end = lexer::LiteralStringEnd(text_, position_);
    position_ = end == std::string_view::npos ? text_.size() : end;
  }

  void SkipHexString() {
    while (position_ < text_.size() && text_[position_] != '>') ++position_;
    if (position_ < text_.size()) ++position_;
  }

  std::string_view text_;
  std::size_t position_ = 0;
};

class ResourceScan {
 public:
  explicit ResourceScan(std::vector<ContentResourceUse>& uses) : uses_(uses) {
    for (const ContentResourceUse& use : uses) known_.insert(Key(use.kind, use.name));
  }

  void Run(std::string_view content) {
    ContentCursor cursor(content);
    for (Token token = cursor.Next(); token.kind != TokenKind::kEnd; token = cursor.Next()) {
      if (token.kind != TokenKind::kOperator) {
        previous_ = last_;
        last_ = token;
        ++count_;
        continue;
      }
      if (token.text == "BI") {
        cursor.SkipInlineImage();
      } else {
        Operator(token.text, cursor.Position());
      }
      count_ = 0;
    }
  }

 private:
  static std::string Key(ResourceKind kind, std::string_view name) {
    std::string key(1, static_cast<char>(kind));
    return key.append(name);
  }

  void Record(ResourceKind kind, const Token& operand, std::size_t offset) {
    if (operand.kind != TokenKind::kName) return;
    std::string name = lexer::DecodeName(operand.text);
    if (!known_.insert(Key(kind, name)).second) return;
    uses_.push_back({kind, std::move(name), static_cast<std::uint32_t>(offset)});
  }

  // A colour space operator: the Pattern space makes the next scn or SCN name a pattern.
  void ColourSpace(bool& patternFlag, std::size_t offset) {
    if (count_ < 1) return;
    patternFlag = last_.kind == TokenKind::kName && last_.text == "/Pattern";
    if (!patternFlag) Record(ResourceKind::kColorSpace, last_, offset);
  }

  void Operator(std::string_view name, std::size_t offset) {
    if (name == "Tf") {
      if (count_ >= 2) Record(ResourceKind::kFont, previous_, offset);
      return;
    }
    if (name == "cs") return ColourSpace(fillPattern_, offset);
    if (name == "CS") return ColourSpace(strokePattern_, offset);
    if (count_ < 1) return;
    if (name == "gs") {
      Record(ResourceKind::kExtGState, last_, offset);
    } else if (name == "sh") {
      Record(ResourceKind::kShading, last_, offset);
    } else if (name == "Do") {
      Record(ResourceKind::kXObject, last_, offset);
    } else if ((name == "scn" && fillPattern_) || (name == "SCN" && strokePattern_)) {
      Record(ResourceKind::kPattern, last_, offset);
    }
  }

  std::vector<ContentResourceUse>& uses_;
  std::unordered_set<std::string> known_;
  Token last_;
  Token previous_;
  std::size_t count_ = 0;
  bool fillPattern_ = false;
  bool strokePattern_ = false;
};

}  // namespace

void ScanContentResources(std::string_view content, std::vector<ContentResourceUse>& uses) {
  ResourceScan(uses).Run(content);
}

}  // namespace zel::pivra::content
