// Turns the exceptions that leave an operation body into result codes, the same way for every body.
#pragma once

#include <pivra/PDFProcessor.h>

#include <utility>

namespace zel::pivra::processor {

// What a wrong password means to a body: the queries and rewrites that take a password say the password
// is wrong; the others say that the file is encrypted.
enum class WrongPasswordIs { kInvalidPassword, kEncrypted };

// Whether an object-layer failure keeps its message on its way to the caller.
enum class ObjectMessages { kDropped, kKept };

// Rethrows the exception being handled as a CPDFProcException. Call only inside a catch block.
[[noreturn]] void ThrowResultForCurrentException(WrongPasswordIs wrongPassword,
                                                 ObjectMessages messages = ObjectMessages::kDropped);

// Runs a body and maps what leaves it. Bodies that decode content (and so can meet a filter or data that the
// library does not read) keep the object layer's message, so that the caller learns which.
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
