// Splits PDF syntax into tokens (ISO 32000-1, 7.2). Tokens are views into the caller's buffer; nothing is
// allocated. The lexer never reads past its buffer: a token that the buffer ends inside is reported as
// cut, so that a reader can fetch more of the file and try again.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zel::pivra::objects {

enum class ZosTokenKind : std::uint8_t {
  kEnd,            // no more bytes
  kInteger,        // 12, -3, +7
  kReal,           // 1.5, -.5, 4.
  kName,           // /Type (text includes the slash, escapes undecoded)
  kLiteralString,  // (text) with its parentheses
  kHexString,      // <414243> with its angle brackets
  kArrayOpen,
  kArrayClose,
  kDictOpen,
  kDictClose,
  kBraceOpen,  // { and } appear in PostScript calculator functions
  kBraceClose,
  kKeyword,  // true, false, null, R, obj, stream, and operators in content
  kInvalid,  // a byte that starts no token, such as a lone ">"
};

struct ZosToken {
  ZosTokenKind kind = ZosTokenKind::kEnd;
  std::string_view text;
  std::int64_t integer = 0;  // for kInteger
  double real = 0;           // for kReal and kInteger
  // The buffer ended inside the token: its text is incomplete.
  bool cut = false;
};

namespace lexer {

// ISO 32000-1, 7.2.2: the white-space and delimiter characters; every other byte is regular. The lexer asks
// for each byte it passes, so the answer is one table look-up.
inline constexpr std::uint8_t kWhitespaceClass = 1;
inline constexpr std::uint8_t kDelimiterClass = 2;
inline constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (const unsigned char byte : {' ', '\n', '\r', '\t', '\f', '\0'}) classes[byte] = kWhitespaceClass;
  for (const unsigned char byte : {'(', ')', '<', '>', '[', ']', '{', '}', '/', '%'}) classes[byte] = kDelimiterClass;
  return classes;
}();

inline constexpr bool IsWhitespace(unsigned char byte) { return kByteClasses[byte] == kWhitespaceClass; }
inline constexpr bool IsDelimiter(unsigned char byte) { return kByteClasses[byte] == kDelimiterClass; }
inline constexpr bool IsRegular(unsigned char byte) { return kByteClasses[byte] == 0; }

inline constexpr int HexValue(unsigned char byte) {
  if (byte >= '0' && byte <= '9') return byte - '0';
  if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
  if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
  return -1;
}

// The position after the ")" that closes the literal string whose "(" stands at `open` (ISO 32000-1, 7.3.4.2:
// balanced parentheses nest, a backslash escapes the byte after it); npos when the text ends first.
std::size_t LiteralStringEnd(std::string_view text, std::size_t open);

// Decodes the bytes of a literal or hexadecimal string token (ISO 32000-1, 7.3.4).
std::string DecodeLiteralString(std::string_view token);
std::string DecodeHexString(std::string_view token);
// The same, appended to a buffer that the caller keeps, so that text shown a string at a time costs no allocation.
void AppendLiteralString(std::string_view token, std::string& bytes);
void AppendHexString(std::string_view token, std::string& bytes);
// Decodes a name token: drops the slash and resolves "#xx" escapes (ISO 32000-1, 7.3.5).
std::string DecodeName(std::string_view token);

}  // namespace lexer

// Whether the buffer's end is the end of the data, or only of what has been read so far.
enum class ZosBufferEnd { kEndOfData, kMoreMayFollow };

class ZosLexer {
 public:
  explicit ZosLexer(std::string_view text, std::size_t position = 0, ZosBufferEnd end = ZosBufferEnd::kEndOfData)
      : text_(text), position_(position), mayContinue_(end == ZosBufferEnd::kMoreMayFollow) {}

  // The next token; kEnd at the end of the buffer, cut when more data may follow.
  ZosToken Next();
  // The next token without consuming it.
  ZosToken Peek();

  // Passes over white space and comments.
  void SkipWhitespace();
  std::size_t Position() const { return position_; }
  void SetPosition(std::size_t position) { position_ = position; }
  std::string_view Text() const { return text_; }
  bool AtEnd() const { return position_ >= text_.size(); }

 private:
  ZosToken Number(std::size_t start);
  ZosToken Name(std::size_t start);
  ZosToken LiteralString(std::size_t start);
  ZosToken HexString(std::size_t start);
  ZosToken Keyword(std::size_t start);
  ZosToken Make(ZosTokenKind kind, std::size_t start, bool cut = false);

  // A token that touches the buffer's end is cut only when more data may follow.
  bool CutAtEnd(std::size_t end) const { return mayContinue_ && end >= text_.size(); }

  std::string_view text_;
  std::size_t position_;
  bool mayContinue_;
};

}  // namespace zel::pivra::objects
