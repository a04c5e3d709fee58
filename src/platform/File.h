// A file open for reading at any offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/UniqueFd.h"

namespace zel::pivra::platform {

// Reads go through pread, which keeps no shared position: one File may serve many readers at once, on one thread
// or several, each asking for its own offsets. The reader's streams therefore share a File through a shared_ptr.
class File {
 public:
  // Opens path (bytes, passed to the system unchanged). Throws FileError when the file cannot be opened, or is a
  // folder (EISDIR), a pipe or a socket (ESPIPE).
  explicit File(const std::string& path);
  static std::shared_ptr<const File> Open(const std::string& path) { return std::make_shared<const File>(path); }
  // The same for a file whose first `prefixBytes` bytes are those of `prefix`, read from there: a file that was
  // written with a hole where another file's bytes belong.
  File(const std::string& path, std::shared_ptr<const File> prefix, std::uint64_t prefixBytes);

  // The size when the file was opened.
  std::uint64_t Size() const noexcept { return size_; }

  // Fills buffer from offset on and returns the number of bytes read, fewer than asked only at the end of the file.
  // Throws FileError when the system reports a read error.
  std::size_t ReadAt(std::uint64_t offset, std::span<char> buffer) const;

 private:
  friend class OutputFile;  // which copies from the descriptor within the system

  UniqueFd fd_;
  std::uint64_t size_ = 0;
  std::shared_ptr<const File> prefix_;
  std::uint64_t prefixBytes_ = 0;
};

}  // namespace zel::pivra::platform
