// The failure of a call on a file or folder, with the system's error number.
#pragma once

#include <string>
#include <system_error>

namespace zel::pivra::platform {

class FileError : public std::system_error {
 public:
  FileError(int error, const std::string& what) : std::system_error(error, std::generic_category(), what) {}

  // The errno value the failing call reported (ENOENT, ENOSPC, EFBIG, ...).
  int Errno() const noexcept { return code().value(); }
};

}  // namespace zel::pivra::platform
