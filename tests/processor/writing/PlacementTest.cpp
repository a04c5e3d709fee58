#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <set>
#include <string>
#include <utility>

#include "processor/writing/Placement.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

namespace {

// The files and folders that the program asked the system to put on the disk, by device and inode.
std::set<std::pair<dev_t, ino_t>>& Synced() {
  static std::set<std::pair<dev_t, ino_t>> synced;
  return synced;
}

std::pair<dev_t, ino_t> IdentityOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return {status.st_dev, status.st_ino};
}

}  // namespace

// The program's own fsync, which the library's calls reach first, notes each file before the system syncs it.
extern "C" int fsync(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) == 0) Synced().emplace(status.st_dev, status.st_ino);
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace zel::pivra::processor {
namespace {

// A copy over the target empties it before the result reaches it, so the copy, and the folder that names
// it, are on the disk before placing reports success, whether the target was there or is new.
TEST(Placement, ACopiedResultIsOnTheDiskFileAndFolderWhenPlaced) {
  const testing::ScratchFolder work;
  const testing::ScratchFolder outputs;
  const std::string finished = work.Write("finished", "the result");
  const std::string existing = outputs.Write("existing.pdf", "an earlier result");
  ASSERT_EQ(::chmod(existing.c_str(), 0640), 0);
  for (const std::string& target : {existing, outputs.Path("new.pdf")}) {
    for (const bool syncFirst : {false, true}) {
      Synced().clear();
      PlaceFinishedFile(finished, target, Placement::kCopyInPlace, syncFirst);
      EXPECT_EQ(testing::ReadFile(target), "the result") << target;
      EXPECT_TRUE(Synced().contains(IdentityOf(target))) << target << " " << syncFirst;
      EXPECT_TRUE(Synced().contains(IdentityOf(outputs.Root()))) << target << " " << syncFirst;
    }
  }
  struct stat status {};
  ASSERT_EQ(::stat(existing.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  EXPECT_EQ(testing::ReadFile(finished), "the result");
}

}  // namespace
}  // namespace zel::pivra::processor
