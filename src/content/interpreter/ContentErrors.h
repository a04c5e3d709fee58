// The failures of content interpretation. Each area nests its own classes, so that a caller can catch one
// area or, through ZELException, all of them; they are thrown by value.
#pragma once

#include <exception>
#include <string>
#include <string_view>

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

struct StringIterator {
  class Exception : public ZELException {};
  class EndOfString : public Exception {
   public:
    const char* what() const noexcept override { return "Passed end of string"; }
  };
};

struct Tokenizer {
  class Exception : public ZELMessageException {
   public:
    using ZELMessageException::ZELMessageException;
  };
  class InvalidPageContents : public Exception {
   public:
    // The message shows the stream from the offending byte on, at most 10 bytes of it.
    explicit InvalidPageContents(std::string_view rest)
        : Exception("Invalid page stream starting: " + std::string(rest.substr(0, 10))) {}
  };
};

struct ZELContents {
  class Exception : public ZELMessageException {
   public:
    using ZELMessageException::ZELMessageException;
  };
  class InvalidToken : public Exception {
   public:
    explicit InvalidToken(std::string_view token)
        : Exception("Invalid token " + std::string(token) + " in contents stream") {}
  };
};

struct ZELPage {
  class InvalidPage : public ZELException {
   public:
    const char* what() const noexcept override { return "Invalid page"; }
  };
};

struct ZELXObject {
  class Exception : public ZELException {};
  class InvalidXObject : public Exception {
   public:
    const char* what() const noexcept override { return "Invalid XObject"; }
  };
};

struct ZELText {
  class Exception : public ZELException {};
  class InvalidTextObject : public Exception {
   public:
    const char* what() const noexcept override { return "Invalid text object"; }
  };
};

struct ZELFont {
  class Exception : public ZELException {};
  class InvalidFont : public Exception {
   public:
    const char* what() const noexcept override { return "Invalid Font"; }
  };
};

struct ZELColorSpace {
  class Exception : public ZELMessageException {
   public:
    using ZELMessageException::ZELMessageException;
  };
  class InvalidColorSpace : public Exception {
   public:
    explicit InvalidColorSpace(std::string_view detail) : Exception("Unhandled color space: " + std::string(detail)) {}
  };
};

struct Function {
  class Exception : public ZELMessageException {
   public:
    using ZELMessageException::ZELMessageException;
  };
  class InvalidFunction : public Exception {
   public:
    explicit InvalidFunction(std::string_view detail) : Exception("Invalid Function: " + std::string(detail)) {}
  };
};

struct ZELPattern {
  class Exception : public ZELMessageException {
   public:
    using ZELMessageException::ZELMessageException;
  };
  class InvalidPattern : public Exception {
   public:
    explicit InvalidPattern(std::string_view detail) : Exception("Unhandled color space: " + std::string(detail)) {}
  };
};

struct ZELShading {
  class Exception : public ZELMessageException {
   public:
    using ZELMessageException::ZELMessageException;
  };
  class InvalidShading : public Exception {
   public:
    explicit InvalidShading(std::string_view detail) : Exception("Error in ZELShading:" + std::string(detail)) {}
  };
};

struct ZELImageAttributes {
  class Exception : public ZELMessageException {
   public:
    using ZELMessageException::ZELMessageException;
  };
  class InvalidParameterToDecode : public Exception {
   public:
    explicit InvalidParameterToDecode(int n)
        : Exception("Image atribute decode parameter " + std::to_string(n) + " out of range") {}
  };
};

struct ZELInlineImage {
  class Exception : public ZELMessageException {
   public:
    using ZELMessageException::ZELMessageException;
  };
  class InvalidParameterToDecode : public Exception {
   public:
    explicit InvalidParameterToDecode(int n)
        : Exception("Image atribute decode parameter " + std::to_string(n) + " out of range") {}
  };
};

}  // namespace zel::pivra::content
