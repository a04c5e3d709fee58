#include "platform/OutputFile.h"

#include <fcntl.h>
#include <stdlib.h>  // NOLINT(modernize-deprecated-headers): POSIX functions live here
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>
#include <utility>

#include "platform/File.h"
#include "platform/FileError.h"
#include "platform/Path.h"

namespace zel::pivra::platform {

OutputFile OutputFile::CreateUnique(const std::string& folder, std::string_view prefix) {
  std::string name = JoinPath(folder, std::string(prefix) + "XXXXXX");
  // mkostemp creates the file with mode 0600 and O_EXCL, replacing the six X in name.
  UniqueFd fd(::mkostemp(name.data(), O_CLOEXEC));
  if (!fd.IsOpen()) throw FileError(errno, "cannot create a file in " + folder);
  return OutputFile(std::move(fd), std::move(name));
}

OutputFile OutputFile::Open(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!fd.IsOpen()) throw FileError(errno, "cannot open " + path + " for writing");
  return OutputFile(std::move(fd), path);
}

OutputFile::OutputFile(UniqueFd fd, std::string path)
    : fd_(std::move(fd)), path_(std::move(path)), buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)) {}

void OutputFile::Write(std::string_view bytes) {
  CheckUsable();
  if (bytes.size() > kBufferSize - used_ || (used_ == 0 && bytes.size() >= kBufferSize / 2)) {
    Flush();
    // What would fill the buffer on its own, or half of it when it is empty (a writer's own buffer handed on),
    // goes to the file directly rather than being copied first.
    if (bytes.size() >= kBufferSize / 2) {
      WriteThrough(bytes.data(), bytes.size());
      position_ += bytes.size();
      return;
    }
  }
  std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
  position_ += bytes.size();
}

// NOLINTNEXTLINE(misc-no-recursion): a prefix is another file, whose own prefix, if any, is shorter still
std::uint64_t OutputFile::CopyFrom(const File& source, std::uint64_t offset, std::uint64_t length) {
  Flush();
  std::uint64_t prefixed = 0;
  if (source.prefix_ && offset < source.prefixBytes_) {
    const std::uint64_t inPrefix = std::min(length, source.prefixBytes_ - offset);
    prefixed = CopyFrom(*source.prefix_, offset, inPrefix);
    if (prefixed < inPrefix) return prefixed;
    offset += prefixed;
    length -= prefixed;
  }
  std::uint64_t copied = 0;
  auto from = static_cast<off_t>(offset);
  while (copied < length) {
    const ssize_t count = ::copy_file_range(source.fd_.Get(), &from, fd_.Get(), nullptr, length - copied, 0);
    if (count > 0) {
      copied += static_cast<std::uint64_t>(count);
      position_ += static_cast<std::uint64_t>(count);
      continue;
    }
    // Some file systems copy nothing where bytes remain (those whose files report no size, for one): the
    // reads below tell whether the file really ends here.
    if (count == 0) break;
    if (errno == EINTR) continue;
    // Files on two file systems, or kinds of file that the system does not copy between: the bytes go
    // through this process instead.
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != EBADF) Fail(errno);
    break;
  }
  while (copied < length) {
    const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(length - copied, kBufferSize));
    const std::size_t read = source.ReadAt(offset + copied, std::span<char>(buffer_.get(), piece));
    if (read == 0) break;
    WriteThrough(buffer_.get(), read);
    copied += read;
    position_ += read;
  }
  return prefixed + copied;
}

void OutputFile::Skip(std::uint64_t bytes) {
  Flush();
  const auto end = static_cast<off_t>(position_ + bytes);
  if (::ftruncate(fd_.Get(), end) != 0) Fail(errno);
  if (::lseek(fd_.Get(), end, SEEK_SET) != end) Fail(errno);
  position_ += bytes;
}

void OutputFile::Flush() {
  CheckUsable();
  const std::size_t size = std::exchange(used_, 0);
  WriteThrough(buffer_.get(), size);
}

void OutputFile::Sync() {
  Flush();
  while (::fsync(fd_.Get()) != 0) {
    if (errno == EINTR) continue;
    if (errno == EINVAL) return;
    Fail(errno);
  }
}

void OutputFile::Close() {
  Flush();
  // On Linux the descriptor is gone after close, also when it reports EINTR; only a real error is a failure.
  if (::close(fd_.Release()) != 0 && errno != EINTR) Fail(errno);
}

void OutputFile::WriteThrough(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t count = ::write(fd_.Get(), data, size);
    if (count < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    // A write that takes nothing would loop for ever; the system gives no reason, so report an I/O error.
    if (count == 0) Fail(EIO);
    data += count;
    size -= static_cast<std::size_t>(count);
  }
}

void OutputFile::Fail(int error) {
  error_ = error;
  throw FileError(error, "cannot write " + path_);
}

void OutputFile::CheckUsable() const {
  if (error_ != 0) throw FileError(error_, "cannot write " + path_);
  if (!fd_.IsOpen()) throw FileError(EBADF, "cannot write " + path_ + " after closing it");
}

}  // namespace zel::pivra::platform
