// Questions about files by their paths, and the steps that put a finished file in place.
#pragma once

#include <string>

namespace zel::pivra::platform {

enum class FileKind {
  kMissing,
  kRegular,
  kDirectory,
  kOther,  // a pipe, a device or a socket: something that cannot be replaced by renaming a file over it
};

// What path names, links followed. Throws FileError when the system cannot tell (a folder on the way denies
// access, for instance).
FileKind KindOfFile(const std::string& path);

// True when both paths name one file (the same device and inode), whatever links or names lead there. False when
// either does not exist.
bool IsSameFile(const std::string& first, const std::string& second);

// The path that a write to path finally reaches: the links of the last component are followed one by one, also a
// link to a file that does not exist yet, and the folder of the end of the chain is made absolute and free of links.
// A work file made beside the result and renamed onto it then replaces the file itself instead of a link to it.
// Throws FileError when the folder does not exist or the chain loops.
std::string ResolveLinks(const std::string& path);

// Gives target the permission bits (mode & 0777) of source.
void CopyPermissions(const std::string& source, const std::string& target);

// Whether a replacement must outlast a crash of the system: the rename is then put on the disk too.
enum class Durability { kAsWritten, kSynced };

// Renames source onto target in one step: a reader sees the old file or the new one, never a part of either. Both
// must lie on one file system. Throws FileError.
void ReplaceFile(const std::string& source, const std::string& target, Durability durability);

// Puts the folder that holds path on the disk, so that a file made or renamed there outlasts a crash of the
// system. The folder has changed already and cannot be put back, so one that cannot be opened or synchronised is
// left as it is.
void SyncFolderOf(const std::string& path);

// Exchanges the names of two existing files of one file system in one step: source then names the old target and
// target the old source. Unlike a rename over a file, an exchange does not make a file system such as ext4 write
// the file that takes the name back to the disk then and there, so it suits a file that nothing needs on the disk.
// False, and nothing changed, when either file is missing, they lie on two file systems, or the file system cannot
// exchange names.
bool ExchangeFiles(const std::string& source, const std::string& target) noexcept;

// Removes the file; true when it was removed. For clean-up paths, so it never throws.
bool RemoveFile(const std::string& path) noexcept;

}  // namespace zel::pivra::platform
