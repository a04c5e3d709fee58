// A finished file changed in place: bytes overwritten at their offsets and appended at its end, as a
// signature fills the gap that was left for it. Every read and write is checked.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/UniqueFd.h"

namespace zel::pivra::platform {

class InPlaceFile {
 public:
  // Opens an existing regular file for reading and writing. Throws FileError.
  explicit InPlaceFile(const std::string& path);

  std::uint64_t Size() const;
  // Fills buffer from offset on; fewer bytes only at the end of the file.
  std::size_t ReadAt(std::uint64_t offset, std::span<char> buffer) const;
  void WriteAt(std::uint64_t offset, std::string_view bytes);
  void Append(std::string_view bytes) { WriteAt(Size(), bytes); }
  // Closes the file and reports what the close reports (a delayed write error, say).
  void Close();

 private:
  UniqueFd fd_;
  std::string path_;
};

}  // namespace zel::pivra::platform
