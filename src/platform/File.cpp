#include "platform/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>

#include "platform/FileError.h"

namespace zel::pivra::platform {

// Opening a pipe for reading waits for a writer, possibly for ever; O_NONBLOCK makes it return at once, and is taken
// off again once the file is known to be one that can be read at offsets.
File::File(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
  if (!fd_.IsOpen()) throw FileError(errno, "cannot open " + path);
  struct stat status {};
  if (::fstat(fd_.Get(), &status) != 0) throw FileError(errno, "cannot examine " + path);
  // A folder opens but every read of it fails, and a pipe or socket has no offsets; say so now, where the caller can
  // tell the user why.
  if (S_ISDIR(status.st_mode)) throw FileError(EISDIR, "cannot read the folder " + path);
  if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) {
    throw FileError(ESPIPE, "cannot read " + path + " at offsets");
  }
  const int flags = ::fcntl(fd_.Get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd_.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) throw FileError(errno, "cannot open " + path);
  size_ = status.st_size > 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
}

File::File(const std::string& path, std::shared_ptr<const File> prefix, std::uint64_t prefixBytes) : File(path) {
  prefixBytes_ = std::min(prefixBytes, size_);
  prefix_ = std::move(prefix);
}

// NOLINTNEXTLINE(misc-no-recursion): a prefix is another file, whose own prefix, if any, is shorter still
std::size_t File::ReadAt(std::uint64_t offset, std::span<char> buffer) const {
  constexpr auto kLastOffset = static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());
  std::size_t done = 0;
  if (prefix_ && offset < prefixBytes_) {
    const auto inPrefix = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), prefixBytes_ - offset));
    done = prefix_->ReadAt(offset, buffer.first(inPrefix));
    if (done < inPrefix) return done;
  }
  while (done < buffer.size() && offset <= kLastOffset - done) {
    const ssize_t count =
        ::pread(fd_.Get(), buffer.data() + done, buffer.size() - done, static_cast<off_t>(offset + done));
    if (count < 0) {
      if (errno == EINTR) continue;
      throw FileError(errno, "cannot read");
    }
    if (count == 0) break;
    done += static_cast<std::size_t>(count);
  }
  return done;
}

}  // namespace zel::pivra::platform
