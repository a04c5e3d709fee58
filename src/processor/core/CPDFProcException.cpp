/*
 * Implements an exception that carries a result code and, optionally, a message of its own,
 * together with the table of standard texts. The exception owns a private copy of its message;
 * without one, GetMessageA falls back to the table's text for the code.
 */
#include <pivra/PDFProcessor.h>

#include <array>
#include <cstring>
#include <utility>

#include "processor/core/ResultMessage.h"

namespace zel::pivra::processor {
namespace {

// Null and empty messages both become null, which is what makes GetMessageA choose the standard
// text. The size includes the terminating zero, so the copy is a complete C string.
std::unique_ptr<char[]> CopyMessage(const char* message) {
  if (message == nullptr || *message == '\0') return nullptr;
  const std::size_t size = std::strlen(message) + 1;
  auto copy = std::make_unique<char[]>(size);
  std::memcpy(copy.get(), message, size);
  return copy;
}

struct ResultText {
  prcResult code;
  const char* text;
};

// Looked up by comparing codes, so the order of the rows carries no meaning. A code without a row
// gets the "Undefined error" text.
constexpr std::array kResultTexts{
    ResultText{prcResult::kSuccess, "Success"},
    ResultText{prcResult::kUnknownError, "Unknown error"},
    ResultText{prcResult::kInternalError, "Internal error"},
    ResultText{prcResult::kInvalidParameter, "Invalid parameter(s)"},
    ResultText{prcResult::kInvalidFileFormat, "Invalid PDF file format"},
    ResultText{prcResult::kUnsupportedVersion, "Unsupported PDF version"},
    ResultText{prcResult::kInputOpenFailed, "Unable to open input file"},
    ResultText{prcResult::kOutputOpenFailed, "Unable to open output file"},
    ResultText{prcResult::kEncrypted, "PDF file is encrypted"},
    ResultText{prcResult::kInvalidPassword, "Invalid password"},
    ResultText{prcResult::kOwnerPasswordRequired, "Owner password is required"},
    ResultText{prcResult::kInvalidOperation, "Invalid operation"},
    ResultText{prcResult::kSignatureUnavailable, "Unable to get digital signature instance"},
};

}  // namespace

const char* GetResultMessage(prcResult code) noexcept {
  for (const ResultText& entry : kResultTexts) {
    if (entry.code == code) return entry.text;
  }
  // Printing failures (-37) deliberately have no text of their own.
  return "Undefined error";
}

// The text is copied, so the caller's buffer may go away once the constructor returns.
CPDFProcException::CPDFProcException(prcResult code, const char* message)
    : code_(code), message_(CopyMessage(message)) {}

// A unique_ptr cannot be copied, so the text is duplicated and each exception frees its own.
CPDFProcException::CPDFProcException(const CPDFProcException& other)
    : code_(other.code_), message_(CopyMessage(other.message_.get())) {}

CPDFProcException& CPDFProcException::operator=(const CPDFProcException& other) {
  if (this != &other) {
    // Copy first, so that a failed allocation leaves the target as it was.
    std::unique_ptr<char[]> message = CopyMessage(other.message_.get());
    // From here on nothing can throw, so code and message change together.
    code_ = other.code_;
    message_ = std::move(message);
  }
  return *this;
}

CPDFProcException::~CPDFProcException() = default;

// The pointer is either into this exception's own copy, valid until it is assigned to or
// destroyed, or to a string literal; the caller must not free it.
const char* CPDFProcException::GetMessageA() const { return message_ ? message_.get() : GetResultMessage(code_); }

prcResult CPDFProcException::GetErrorCode() const { return code_; }

}  // namespace zel::pivra::processor
