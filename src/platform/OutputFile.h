// A file being written, every step of it checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/UniqueFd.h"

namespace zel::pivra::platform {

class File;

// Writes through a 64 KiB buffer. Every write, flush, sync and close is checked: a full disk (ENOSPC), a file size
// limit (EFBIG, which is what a write reports when SIGXFSZ is ignored) or any other error throws FileError with the
// system's error number. After a failure the file stays failed and every later call throws the same error, so a
// result with a hole in it can never be closed as complete.
class OutputFile {
 public:
  static constexpr std::size_t kBufferSize = std::size_t{64} * 1024;

  // Creates a new file named prefix and six random characters in folder, with mode 0600. The name is made and the
  // file created in one step (O_EXCL), so an existing file or link is never opened in its place.
  static OutputFile CreateUnique(const std::string& folder, std::string_view prefix);
  // Opens path for writing, creating it (mode 0666 less the umask) or emptying it. For outputs that cannot be
  // replaced by renaming, such as a pipe or a device.
  static OutputFile Open(const std::string& path);

  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  OutputFile(OutputFile&&) noexcept = default;
  OutputFile& operator=(OutputFile&&) noexcept = default;
  // Closes the file without flushing: data not yet flushed belongs to a result that was abandoned.
  ~OutputFile() = default;

  const std::string& Path() const& noexcept { return path_; }
  const std::string& Path() const&& = delete;
  // Bytes written so far, those still in the buffer included.
  std::uint64_t Position() const noexcept { return position_; }

  void Write(std::string_view bytes);
  // Appends `length` bytes of the file from the offset on, copied within the system where it can (no byte
  // passes through this process) and read and written here where it cannot or stops short. Returns the bytes
  // copied, fewer only when the file ends first.
  std::uint64_t CopyFrom(const File& source, std::uint64_t offset, std::uint64_t length);
  // Leaves a hole of `bytes` zeros, which take no room on the disk, before what is written next.
  void Skip(std::uint64_t bytes);
  void Flush();
  // Flushes and asks the system to put the data on the disk. A file that cannot be synchronised (a pipe, a
  // character device) is accepted as it is.
  void Sync();
  // Flushes and closes. Nothing may be written afterwards.
  void Close();

 private:
  OutputFile(UniqueFd fd, std::string path);
  void WriteThrough(const char* data, std::size_t size);
  [[noreturn]] void Fail(int error);
  void CheckUsable() const;

  UniqueFd fd_;
  std::string path_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  std::uint64_t position_ = 0;
  int error_ = 0;
};

}  // namespace zel::pivra::platform
