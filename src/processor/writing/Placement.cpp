#include "processor/writing/Placement.h"

#include <fcntl.h>
#include <pivra/PDFProcessor.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "platform/File.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "platform/OutputFile.h"
#include "platform/UniqueFd.h"

namespace zel::pivra::processor {

namespace {

[[noreturn]] void CannotWrite() { throw CPDFProcException(prcResult::kOutputOpenFailed); }

// The permissions a new file gets: 0666 less the process's umask, read without changing it.
mode_t NewFileMode() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("Umask:")) return static_cast<mode_t>(0666 & ~std::stoul(line.substr(6), nullptr, 8));
  }
  return 0644;
}

// A copy empties the target before its new bytes reach it, where a rename leaves the old file whole until the
// new one takes its name; so the copy, and a target that it made, are on the disk before the result is
// reported: a crash afterwards keeps the result, and a write error that the disk reports late fails the job.
void CopyBytes(const std::string& finished, const std::string& target) {
  const platform::File result(finished);
  platform::OutputFile destination = platform::OutputFile::Open(target);
  if (destination.CopyFrom(result, 0, result.Size()) != result.Size()) CannotWrite();
  destination.Sync();
  destination.Close();
  platform::SyncFolderOf(target);
}

void Sync(const std::string& path) {
  const platform::UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.IsOpen() || ::fsync(file.Get()) != 0) CannotWrite();
}

}  // namespace

void PlaceFinishedFile(const std::string& finished, const std::string& target, Placement placement, bool syncFirst) {
  try {
    if (placement == Placement::kRename) {
      if (syncFirst) Sync(finished);
      if (platform::KindOfFile(target) == platform::FileKind::kRegular) {
        // The file about to be replaced lends its permissions to the one that replaces it.
        platform::CopyPermissions(target, finished);  // NOLINT(readability-suspicious-call-argument)
      } else if (::chmod(finished.c_str(), NewFileMode()) != 0) {
        CannotWrite();
      }
      try {
        platform::ReplaceFile(finished, target,
                              syncFirst ? platform::Durability::kSynced : platform::Durability::kAsWritten);
        return;
      } catch (const platform::FileError& failure) {
        if (failure.Errno() != EXDEV) throw;
        // Another file system: the bytes are copied after all.
      }
    }
    CopyBytes(finished, target);
  } catch (const platform::FileError&) {
    CannotWrite();
  }
}

}  // namespace zel::pivra::processor
