#include "platform/MemoryFile.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileError.h"

namespace zel::pivra::platform {

UniqueFd MakeMemoryFile(std::string_view name, std::string_view bytes) {
  UniqueFd file(::memfd_create(std::string(name).c_str(), MFD_CLOEXEC));
  if (!file.IsOpen()) throw FileError(errno, "cannot create an anonymous file");
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t written = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw FileError(errno, "cannot write an anonymous file");
    done += static_cast<std::size_t>(written);
  }
  if (::lseek(file.Get(), 0, SEEK_SET) != 0) throw FileError(errno, "cannot rewind an anonymous file");
  return file;
}

std::string ReadWholeFile(int fd, std::size_t limit) {
  std::string bytes;
  char piece[4096];
  for (;;) {
    const ssize_t read = ::pread(fd, piece, sizeof piece, static_cast<off_t>(bytes.size()));
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) throw FileError(errno, "cannot read a file");
    if (read == 0) return bytes;
    if (bytes.size() + static_cast<std::size_t>(read) > limit) throw FileError(EFBIG, "the file is too long");
    bytes.append(piece, static_cast<std::size_t>(read));
  }
}

std::string DescriptorPath(int child) { return "/dev/fd/" + std::to_string(child); }

}  // namespace zel::pivra::platform
