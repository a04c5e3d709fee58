// A failure of the tool: the command prints it and exits with status 1.
#pragma once

#include <stdexcept>
#include <string>

namespace zel::pivra::signer {

class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raises ToolError with the message and the first reason that libcrypto reported, if any.
[[noreturn]] void FailWithCryptoError(const std::string& message);

}  // namespace zel::pivra::signer
