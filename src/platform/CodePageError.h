// A code page that the system cannot convert to or from.
#pragma once

#include <stdexcept>
#include <string>

namespace zel::pivra::platform {

class CodePageError : public std::runtime_error {
 public:
  explicit CodePageError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace zel::pivra::platform
