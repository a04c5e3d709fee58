// Turns the exceptions that leave an operation body into result codes, the same way for every body: a wrong
// password (see below), unsupported encryption -18, an input that cannot be opened -6, a file that cannot be
// read or that asks for more than the library's bounds -4, a CPDFProcException as it is, anything else -1.
// None carries a message, but for the -1 of text extraction and link export (ObjectMessages).
#pragma once

#include <pivra/PDFProcessor.h>

#include <utility>

namespace zel::pivra::processor {

// What a wrong password means to a body: the queries and rewrites that take a password say the password
// is wrong; the others say that the file is encrypted.
enum class WrongPasswordIs { kInvalidPassword, kEncrypted };

// Whether an object-layer failure that becomes -1 carries its message ("Unknown filter AHx"): the bodies of
// text extraction and link export keep it, every other body drops it.
enum class ObjectMessages { kDropped, kKept };

// Rethrows the exception being handled as a CPDFProcException. Call only inside a catch block.
[[noreturn]] void ThrowResultForCurrentException(WrongPasswordIs wrongPassword,
                                                 ObjectMessages messages = ObjectMessages::kDropped);

// Runs a body and maps what leaves it.
template <class Body>
decltype(auto) RunBody(WrongPasswordIs wrongPassword, ObjectMessages messages, Body&& body) {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    ThrowResultForCurrentException(wrongPassword, messages);
  }
}

template <class Body>
decltype(auto) RunBody(WrongPasswordIs wrongPassword, Body&& body) {
  return RunBody(wrongPassword, ObjectMessages::kDropped, std::forward<Body>(body));
}

}  // namespace zel::pivra::processor
