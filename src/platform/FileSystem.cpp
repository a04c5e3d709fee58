/*
 * Wraps the system calls that examine, resolve, replace and remove files. ResolveLinks gives the
 * real name behind a path, so that a later rename onto that name replaces the file and not a link
 * to it. Most failures throw FileError with errno, read before another call can change it;
 * IsSameFile and the noexcept functions answer false instead.
 */
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <stdlib.h>  // NOLINT(modernize-deprecated-headers): POSIX functions live here
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "platform/FileError.h"
#include "platform/Path.h"
#include "platform/UniqueFd.h"

namespace zel::pivra::platform {
namespace {

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

std::string ReadLink(const std::string& path) {
  std::string target(256, '\0');
  while (true) {
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) throw FileError(errno, "cannot read the link " + path);
    // readlink cuts a long target without an error and writes no terminator. A completely filled
    // buffer may therefore hold a cut target, so only a shorter length is accepted; 256 bytes grow
    // to 512 and so on.
    if (static_cast<std::size_t>(length) < target.size()) {
      target.resize(static_cast<std::size_t>(length));
      return target;
    }
    target.resize(target.size() * 2);
  }
}

std::string RealPath(const std::string& path) {
  // realpath allocates the result with malloc, hence the free as deleter.
  const std::unique_ptr<char, decltype(&::free)> real(::realpath(path.c_str(), nullptr), &::free);
  if (!real) throw FileError(errno, "cannot resolve " + path);
  return real.get();
}

}  // namespace

FileKind KindOfFile(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    // ENOTDIR means that a component before the last is not a folder, so nothing can exist at the
    // path.
    if (errno == ENOENT || errno == ENOTDIR) return FileKind::kMissing;
    throw FileError(errno, "cannot examine " + path);
  }
  if (S_ISREG(status.st_mode)) return FileKind::kRegular;
  if (S_ISDIR(status.st_mode)) return FileKind::kDirectory;
  return FileKind::kOther;
}

bool IsSameFile(const std::string& first, const std::string& second) {
  struct stat one {};
  struct stat two {};
  // stat follows links, so a link and its target count as the same file; a path that cannot be
  // examined matches nothing.
  if (::stat(first.c_str(), &one) != 0 || ::stat(second.c_str(), &two) != 0) return false;
  return one.st_dev == two.st_dev && one.st_ino == two.st_ino;
}

std::string ResolveLinks(const std::string& path) {
  std::string current = path;
  for (int links = 0;; ++links) {
    struct stat status {};
    // A missing last component is the name of a file still to be made; the folder check below catches the rest.
    if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) break;
    // Forty links are followed; finding a forty-first throws, which also ends a cycle.
    if (links == kMaxLinks) throw FileError(ELOOP, "too many links from " + path);
    const std::string target = ReadLink(current);
    // A relative target counts from the link's own folder: "/a/link" to "b/c" gives "/a/b/c".
    current = target.starts_with('/') ? target : JoinPath(ParentFolder(current), target);
  }
  const std::string_view name = FileName(current);
  if (name.empty() || name == "." || name == "..") throw FileError(EISDIR, path + " names a folder");
  // Only the folder is resolved, since realpath would fail on a file that does not exist yet.
  return JoinPath(RealPath(ParentFolder(current)), name);
}

void CopyPermissions(const std::string& source, const std::string& target) {
  struct stat status {};
  if (::stat(source.c_str(), &status) != 0) throw FileError(errno, "cannot examine " + source);
  // The mask keeps the read, write and execute bits and drops set-user-ID, set-group-ID and
  // sticky.
  if (::chmod(target.c_str(), status.st_mode & 0777) != 0) throw FileError(errno, "cannot set the mode of " + target);
}

void ReplaceFile(const std::string& source, const std::string& target, Durability durability) {
  if (::rename(source.c_str(), target.c_str()) != 0) {
    throw FileError(errno, "cannot move " + source + " to " + target);
  }
  // The new name is an entry of the folder, so the folder is synced, and only after the rename.
  if (durability == Durability::kSynced) SyncFolderOf(target);
}

void SyncFolderOf(const std::string& path) {
  const UniqueFd folder(::open(ParentFolder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.IsOpen()) ::fsync(folder.Get());
}

bool ExchangeFiles(const std::string& source, const std::string& target) noexcept {
  // RENAME_EXCHANGE swaps the two names in one step, and both must exist.
  return ::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0;
}

bool RemoveFile(const std::string& path) noexcept { return ::unlink(path.c_str()) == 0; }

}  // namespace zel::pivra::platform
