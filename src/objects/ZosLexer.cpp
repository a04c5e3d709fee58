#include "objects/ZosLexer.h"

#include <charconv>
#include <cmath>

namespace zel::pivra::objects {

namespace {

bool IsDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

unsigned char At(std::string_view text, std::size_t index) { return static_cast<unsigned char>(text[index]); }

// The bytes of a literal string that are not simply themselves: parentheses, escapes, ends of line.
constexpr std::array<bool, 256> kStringSpecialBytes = [] {
  std::array<bool, 256> special{};
  for (const unsigned char byte : {'(', ')', '\\', '\r'}) special[byte] = true;
  return special;
}();

}  // namespace

namespace lexer {

std::size_t LiteralStringEnd(std::string_view text, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < text.size();) {
    const char byte = text[i++];
    if (byte == '\\') {
      ++i;
    } else if (byte == '(') {
      ++depth;
    } else if (byte == ')' && --depth == 0) {
      return i;
    }
  }
  return std::string_view::npos;
}

std::string DecodeLiteralString(std::string_view token) {
  std::string bytes;
  bytes.reserve(token.size());
  AppendLiteralString(token, bytes);
  return bytes;
}

void AppendLiteralString(std::string_view token, std::string& bytes) {
  std::size_t i = token.empty() ? 0 : 1;  // after "("
  int depth = 1;
  while (i < token.size()) {
    // The bytes up to the next one that asks for a decision stand for themselves, and go in as one run.
    std::size_t run = i;
    while (run < token.size() && !kStringSpecialBytes[At(token, run)]) ++run;
    bytes.append(token.data() + i, run - i);
    if (run == token.size()) break;
    i = run;
    const char byte = token[i++];
    if (byte == '(') {
      ++depth;
    } else if (byte == ')') {
      if (--depth == 0) break;
    } else if (byte == '\\') {
      if (i >= token.size()) break;
      const char escaped = token[i++];
      switch (escaped) {
        case 'n':
          bytes.push_back('\n');
          continue;
        case 'r':
          bytes.push_back('\r');
          continue;
        case 't':
          bytes.push_back('\t');
          continue;
        case 'b':
          bytes.push_back('\b');
          continue;
        case 'f':
          bytes.push_back('\f');
          continue;
        case '\r':  // a line continuation gives nothing
          if (i < token.size() && token[i] == '\n') ++i;
          continue;
        case '\n':
          continue;
        default:
          break;
      }
      if (escaped >= '0' && escaped <= '7') {
        int value = escaped - '0';
        for (int digits = 1; digits < 3 && i < token.size() && token[i] >= '0' && token[i] <= '7'; ++digits) {
          value = value * 8 + (token[i++] - '0');
        }
        bytes.push_back(static_cast<char>(value & 0xFF));
        continue;
      }
      bytes.push_back(escaped);
      continue;
    } else if (byte == '\r') {
      // ISO 32000-1, 7.3.4.2: an end of line inside a string is read as a single LF.
      if (i < token.size() && token[i] == '\n') ++i;
      bytes.push_back('\n');
      continue;
    }
    bytes.push_back(byte);
  }
}

std::string DecodeHexString(std::string_view token) {
  std::string bytes;
  bytes.reserve(token.size() / 2);
  AppendHexString(token, bytes);
  return bytes;
}

void AppendHexString(std::string_view token, std::string& bytes) {
  int high = -1;
  for (std::size_t i = 1; i < token.size() && token[i] != '>'; ++i) {
    const auto byte = At(token, i);
    if (IsWhitespace(byte)) continue;
    const int value = std::max(HexValue(byte), 0);
    if (high < 0) {
      high = value;
    } else {
      bytes.push_back(static_cast<char>(high * 16 + value));
      high = -1;
    }
  }
  if (high >= 0) bytes.push_back(static_cast<char>(high * 16));
}

std::string DecodeName(std::string_view token) {
  // Most names hold no escape, and are their bytes after the slash.
  if (token.find('#') == std::string_view::npos) return std::string(token.substr(token.empty() ? 0 : 1));
  std::string name;
  name.reserve(token.size());
  for (std::size_t i = 1; i < token.size(); ++i) {
    const char byte = token[i];
    if (byte == '#' && i + 2 < token.size() && HexValue(At(token, i + 1)) >= 0 && HexValue(At(token, i + 2)) >= 0) {
      name.push_back(static_cast<char>(HexValue(At(token, i + 1)) * 16 + HexValue(At(token, i + 2))));
      i += 2;
    } else {
      name.push_back(byte);
    }
  }
  return name;
}

}  // namespace lexer

void ZosLexer::SkipWhitespace() {
  const std::string_view text = text_;
  std::size_t i = position_;
  while (i < text.size()) {
    const auto byte = At(text, i);
    if (lexer::IsWhitespace(byte)) {
      ++i;
    } else if (byte == '%') {
      while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
    } else {
      break;
    }
  }
  position_ = i;
}

ZosToken ZosLexer::Make(ZosTokenKind kind, std::size_t start, bool cut) {
  ZosToken token;
  token.kind = kind;
  token.text = std::string_view(text_.data() + start, position_ - start);  // start <= position_ <= size
  token.cut = cut;
  return token;
}

ZosToken ZosLexer::Peek() {
  const std::size_t saved = position_;
  ZosToken token = Next();
  position_ = saved;
  return token;
}

ZosToken ZosLexer::Next() {
  SkipWhitespace();
  const std::size_t start = position_;
  if (start >= text_.size()) return Make(ZosTokenKind::kEnd, start, mayContinue_);
  const auto byte = At(text_, start);
  if (IsDigit(byte)) return Number(start);
  switch (byte) {
    case '/':
      return Name(start);
    case '(':
      return LiteralString(start);
    case '<':
      if (position_ + 1 >= text_.size()) {
        ++position_;
        return Make(ZosTokenKind::kDictOpen, start, mayContinue_);
      }
      if (text_[position_ + 1] == '<') {
        position_ += 2;
        return Make(ZosTokenKind::kDictOpen, start);
      }
      return HexString(start);
    case '>':
      if (position_ + 1 < text_.size() && text_[position_ + 1] == '>') {
        position_ += 2;
        return Make(ZosTokenKind::kDictClose, start);
      }
      ++position_;
      return Make(ZosTokenKind::kInvalid, start, CutAtEnd(position_));
    case '[':
      ++position_;
      return Make(ZosTokenKind::kArrayOpen, start);
    case ']':
      ++position_;
      return Make(ZosTokenKind::kArrayClose, start);
    case '{':
      ++position_;
      return Make(ZosTokenKind::kBraceOpen, start);
    case '}':
      ++position_;
      return Make(ZosTokenKind::kBraceClose, start);
    case ')':
      ++position_;
      return Make(ZosTokenKind::kInvalid, start);
    default:
      break;
  }
  if (IsDigit(byte) || byte == '-' || byte == '+' || byte == '.') return Number(start);
  return Keyword(start);
}

namespace {

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value of a number of more than 15 digits, a rare thing kept apart so that the common paths stay light.
[[gnu::cold, gnu::noinline]] void ConvertLongNumber(std::string_view number, ZosToken& token) {
  if (token.kind == ZosTokenKind::kInteger) {
    if (std::from_chars(number.data(), number.data() + number.size(), token.integer).ec == std::errc()) {
      token.real = static_cast<double>(token.integer);
      return;
    }
    token.kind = ZosTokenKind::kReal;  // too long for 64 bits: kept as a real
  }
  const auto parsed = std::from_chars(number.data(), number.data() + number.size(), token.real);
  if (parsed.ec != std::errc() || !std::isfinite(token.real)) token.real = 0;
}

}  // namespace

ZosToken ZosLexer::Number(std::size_t start) {
  const std::string_view text = text_;
  std::size_t i = start;
  const bool negative = text[i] == '-';
  if (negative || text[i] == '+') ++i;
  // The digits are gathered as they are passed: with at most 15 of them, the value divided by a power of
  // ten is the correctly rounded real, as a full conversion would give it.
  std::uint64_t mantissa = 0;
  const std::size_t integerStart = i;
  for (; i < text.size() && IsDigit(At(text, i)); ++i) {
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(At(text, i) - '0');
  }
  int digits = static_cast<int>(i - integerStart);
  // Most numbers of a file are short integers that white space or a delimiter ends.
  if (digits != 0 && digits <= 15 && i < text.size() && !lexer::IsRegular(At(text, i))) {
    position_ = i;
    ZosToken token = Make(ZosTokenKind::kInteger, start);
    const auto value = static_cast<std::int64_t>(mantissa);
    token.integer = negative ? -value : value;
    token.real = static_cast<double>(token.integer);
    return token;
  }
  int decimals = 0;
  bool real = false;
  if (i < text.size() && text[i] == '.') {
    real = true;
    for (++i; i < text.size() && IsDigit(At(text, i)); ++i, ++digits, ++decimals) {
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(At(text, i) - '0');
    }
  }
  const std::size_t numberEnd = i;
  // Producers write "--5" and "1.2.3" now and then; the regular bytes that follow belong to the token.
  while (i < text.size() && lexer::IsRegular(At(text, i))) ++i;
  position_ = i;
  ZosToken token = Make(real ? ZosTokenKind::kReal : ZosTokenKind::kInteger, start, CutAtEnd(i));
  if (digits == 0) {
    // A lone sign or point is read as zero, as readers commonly do.
    token.kind = ZosTokenKind::kInteger;
    return token;
  }
  if (digits <= 15) {
    const auto value = static_cast<std::int64_t>(mantissa);
    if (!real) {
      token.integer = negative ? -value : value;
      token.real = static_cast<double>(token.integer);
    } else {
      token.real = static_cast<double>(value) / kPowersOfTen[decimals];
      if (negative) token.real = -token.real;
    }
    return token;
  }
  // Long numbers take the full conversion; from_chars takes a "-" but not a "+".
  const std::size_t signless = text[start] == '+' ? start + 1 : start;
  ConvertLongNumber(text.substr(signless, numberEnd - signless), token);
  return token;
}

ZosToken ZosLexer::Name(std::size_t start) {
  const std::string_view text = text_;
  std::size_t i = start + 1;
  while (i < text.size() && lexer::IsRegular(At(text, i))) ++i;
  position_ = i;
  return Make(ZosTokenKind::kName, start, CutAtEnd(i));
}

ZosToken ZosLexer::LiteralString(std::size_t start) {
  const std::size_t end = lexer::LiteralStringEnd(text_, start);
  position_ = end == std::string_view::npos ? text_.size() : end;
  return Make(ZosTokenKind::kLiteralString, start, end == std::string_view::npos);
}

ZosToken ZosLexer::HexString(std::size_t start) {
  ++position_;
  while (position_ < text_.size()) {
    if (text_[position_++] == '>') return Make(ZosTokenKind::kHexString, start);
  }
  return Make(ZosTokenKind::kHexString, start, true);
}

ZosToken ZosLexer::Keyword(std::size_t start) {
  while (position_ < text_.size() && lexer::IsRegular(At(text_, position_))) ++position_;
  if (position_ == start) ++position_;  // a byte that starts nothing: taken alone
  return Make(ZosTokenKind::kKeyword, start, CutAtEnd(position_));
}

}  // namespace zel::pivra::objects
