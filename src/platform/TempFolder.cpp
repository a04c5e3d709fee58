#include "platform/TempFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/OutputFile.h"
#include "platform/Path.h"
#include "platform/UniqueFd.h"

namespace zel::pivra::platform {
namespace {

constexpr mode_t kPrivateMode = 0700;

std::string SystemTempFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && folder[0] == '/' ? folder : "/tmp";
}

// Opens the folder name inside parent, creating it when missing. Working from the parent's descriptor and never
// following a link means the folder checked is the folder returned, even if someone renames things meanwhile.
UniqueFd OpenPrivateFolder(int parent, const std::string& name, const std::string& path) {
  const bool created = ::mkdirat(parent, name.c_str(), kPrivateMode) == 0;
  if (!created && errno != EEXIST) throw FileError(errno, "cannot create " + path);
  UniqueFd folder(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder.IsOpen()) throw FileError(errno, "cannot open " + path + " as a private folder");
  // The umask may have taken bits away from a folder just made; the owner needs them all.
  if (created && ::fchmod(folder.Get(), kPrivateMode) != 0) throw FileError(errno, "cannot set the mode of " + path);
  struct stat status {};
  if (::fstat(folder.Get(), &status) != 0) throw FileError(errno, "cannot examine " + path);
  if (status.st_uid != ::geteuid() || (status.st_mode & 077) != 0) {
    throw FileError(EPERM, "refusing " + path + ": not a folder of this user alone");
  }
  return folder;
}

// Walks from the system's temporary folder down the given levels, each opened as a private folder.
std::string PrivateFolderChain(const std::vector<std::string>& levels) {
  std::string path = SystemTempFolder();
  UniqueFd folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.IsOpen()) throw FileError(errno, "cannot open " + path);
  for (const std::string& level : levels) {
    path = JoinPath(path, level);
    folder = OpenPrivateFolder(folder.Get(), level, path);
  }
  return path + '/';
}

std::string UserFolderName() { return "pivra-" + std::to_string(::geteuid()); }

}  // namespace

std::string GetUserTempFolder() { return PrivateFolderChain({UserFolderName()}); }

std::string GetProductTempFolder() { return PrivateFolderChain({UserFolderName(), "Korvane", "Lumetra5"}); }

std::string GetTempFileNameInFolder(const std::string& folder, std::string_view prefix) {
  OutputFile file = OutputFile::CreateUnique(folder, prefix);
  try {
    file.Close();
  } catch (...) {
    RemoveFile(file.Path());
    throw;
  }
  return file.Path();
}

std::string MakeTempFileName(std::string_view prefix) {
  return GetTempFileNameInFolder(GetProductTempFolder(), prefix);
}

}  // namespace zel::pivra::platform
