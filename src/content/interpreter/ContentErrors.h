// The failures of content interpretation and the bases they share. A class that throws nests its own
// failures (Tokenizer, ZELContents, ZELColorSpace, Function, ZELShading, ZELInlineImage); the areas below
// have no class of their own and nest theirs in a scope here. A caller catches one area or, through
// ZELException, all of them; they are thrown by value.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace zel::pivra::content {

class ZELException : public std::exception {
 public:
  const char* what() const noexcept override = 0;
};

// A failure whose text the thrower composes.
class ZELMessageException : public ZELException {
 public:
  explicit ZELMessageException(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// A text known when the program is built, as a template argument.
template <std::size_t N>
struct ZELFixedText {
  // Not explicit: a string literal names the text where the template is used.
  constexpr ZELFixedText(const char (&text)[N]) { std::copy_n(text, N, value); }
  char value[N]{};
};

// The base of one area's failures with composed texts: a type of its own for each `Area`.
template <class Area>
class ZELAreaException : public ZELMessageException {
 public:
  using ZELMessageException::ZELMessageException;
};

// A failure whose text is always the same.
template <ZELFixedText Text, class Base = ZELException>
class ZELFixedException : public Base {
 public:
  const char* what() const noexcept override { return Text.value; }
};

// A failure whose text is a fixed beginning and the thrower's detail.
template <ZELFixedText Prefix, class Base>
class ZELDetailedException : public Base {
 public:
  explicit ZELDetailedException(std::string_view detail) : Base(Prefix.value + std::string(detail)) {}
};

struct StringIterator {
  class Exception : public ZELException {};
  class EndOfString : public ZELFixedException<"Passed end of string", Exception> {};
};

struct ZELPage {
  class InvalidPage : public ZELFixedException<"Invalid page"> {};
};

struct ZELText {
  class Exception : public ZELException {};
  class InvalidTextObject : public ZELFixedException<"Invalid text object", Exception> {};
};

struct ZELPattern {
  using Exception = ZELAreaException<ZELPattern>;
  class InvalidPattern : public ZELDetailedException<"Unhandled color space: ", Exception> {
   public:
    using ZELDetailedException::ZELDetailedException;
  };
};

// Images drawn as XObjects and inline images report a Decode array that is too short alike.
template <class Area>
class ZELDecodeParameterException : public ZELAreaException<Area> {
 public:
  explicit ZELDecodeParameterException(int n)
      : ZELAreaException<Area>("Image atribute decode parameter " + std::to_string(n) + " out of range") {}
};

struct ZELImageAttributes {
  using Exception = ZELAreaException<ZELImageAttributes>;
  using InvalidParameterToDecode = ZELDecodeParameterException<ZELImageAttributes>;
};

}  // namespace zel::pivra::content
