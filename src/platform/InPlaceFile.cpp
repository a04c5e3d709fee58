/*
 * Reads and overwrites an existing regular file at given offsets. Each transfer loops until the
 * whole span is done, since the system may move fewer bytes than asked. pread and pwrite take the
 * offset with each call, so no shared file position ties one call to another.
 */
#include "platform/InPlaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileError.h"

namespace zel::pivra::platform {

InPlaceFile::InPlaceFile(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CLOEXEC)), path_(path) {
  if (!fd_.IsOpen()) throw FileError(errno, "cannot open " + path);
  struct stat status {};
  if (::fstat(fd_.Get(), &status) != 0) throw FileError(errno, "cannot examine " + path);
  if (!S_ISREG(status.st_mode)) throw FileError(EINVAL, path + " is no regular file");
}

std::uint64_t InPlaceFile::Size() const {
  struct stat status {};
  if (::fstat(fd_.Get(), &status) != 0) throw FileError(errno, "cannot examine " + path_);
  return static_cast<std::uint64_t>(status.st_size);
}

std::size_t InPlaceFile::ReadAt(std::uint64_t offset, std::span<char> buffer) const {
  std::size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t count =
        ::pread(fd_.Get(), buffer.data() + done, buffer.size() - done, static_cast<off_t>(offset + done));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) throw FileError(errno, "cannot read " + path_);
    // Zero means the end of the file: 100 bytes asked for at offset 950 of a 1000-byte file give
    // 50, then 0, and the result is 50.
    if (count == 0) break;
    done += static_cast<std::size_t>(count);
  }
  return done;
}

void InPlaceFile::WriteAt(std::uint64_t offset, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count =
        ::pwrite(fd_.Get(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (count < 0 && errno == EINTR) continue;
    // A write that moves nothing sets no errno and would repeat for ever, so it is reported as a
    // full disk.
    if (count <= 0) throw FileError(count < 0 ? errno : ENOSPC, "cannot write " + path_);
    done += static_cast<std::size_t>(count);
  }
}

void InPlaceFile::Close() {
  // EINTR is not an error here: Linux has freed the descriptor by then, and a second close could
  // hit a number that was reused.
  if (::close(fd_.Release()) != 0 && errno != EINTR) throw FileError(errno, "cannot close " + path_);
}

}  // namespace zel::pivra::platform
