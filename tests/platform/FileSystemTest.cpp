/*
 * Checks the path-level file operations on real files in a scratch folder: telling kinds of files
 * apart, recognizing one file under two names, resolving links, replacing, exchanging and
 * removing. Failures are reported in two ways. ResolveLinks and ReplaceFile throw a FileError,
 * while KindOfFile, IsSameFile, ExchangeFiles and RemoveFile answer with a value, even for a
 * missing file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/FileError.h"
#include "platform/FileSystem.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::platform {
namespace {

using testing::ReadFile;
using testing::ScratchFolder;

TEST(FileSystem, TellsWhatAPathNames) {
  const ScratchFolder folder;
  const std::string file = folder.Write("file", "x");
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  // The target is relative to the folder of the link, not to the working directory.
  ASSERT_EQ(::symlink("file", (folder / "link").c_str()), 0);
  const struct {
    std::string path;
    // The link counts as what it points to. A path below a regular file counts as missing,
    // although the system reports that with an error code of its own.
    FileKind kind;
  } cases[] = {{file, FileKind::kRegular},
               {folder / "link", FileKind::kRegular},
               {folder.Root(), FileKind::kDirectory},
               {folder / "missing", FileKind::kMissing},
               {file + "/below", FileKind::kMissing},
               {folder / "pipe", FileKind::kOther},
               {"/dev/null", FileKind::kOther}};
  for (const auto& test : cases) EXPECT_EQ(KindOfFile(test.path), test.kind) << test.path;
}

TEST(FileSystem, KnowsOneFileUnderTwoNames) {
  const ScratchFolder folder;
  const std::string file = folder.Write("file", "x");
  // Same content as the first file, so a comparison of contents would wrongly call them equal.
  const std::string other = folder.Write("other", "x");
  ASSERT_EQ(::link(file.c_str(), (folder / "hard").c_str()), 0);
  ASSERT_EQ(::symlink(file.c_str(), (folder / "soft").c_str()), 0);
  EXPECT_TRUE(IsSameFile(file, file));
  EXPECT_TRUE(IsSameFile(file, folder / "hard"));
  EXPECT_TRUE(IsSameFile(folder / "soft", file));
  EXPECT_TRUE(IsSameFile(file, folder.Root() + "/./file"));
  EXPECT_FALSE(IsSameFile(file, other));
  EXPECT_FALSE(IsSameFile(file, folder / "missing"));
  // A missing file is not even the same as itself, because there is no file to identify.
  EXPECT_FALSE(IsSameFile(folder / "missing", folder / "missing"));
}

TEST(FileSystem, ResolvesLinksToTheFileAWriteReaches) {
  const ScratchFolder folder;
  // The scratch folder may itself lie behind a link, so the expected paths start from its
  // canonical form.
  const std::string real = std::filesystem::canonical(folder.Root()).string();
  std::filesystem::create_directory(folder / "real");
  std::filesystem::create_directory(folder / "real/sub");
  std::filesystem::create_directory_symlink("real", folder / "alias");
  std::filesystem::create_symlink("b", folder / "a");                // relative, to a link
  std::filesystem::create_symlink("real/sub/c", folder / "b");       // relative, to a file not made yet
  std::filesystem::create_symlink(folder / "real/d", folder / "e");  // absolute
  folder.Write("real/d", "d");
  const struct {
    std::string path;
    std::string resolved;
  } cases[] = {{folder / "a", real + "/real/sub/c"},
               {folder / "alias/sub/../x", real + "/real/x"},
               {folder / "e", real + "/real/d"},
               {folder / "real/new", real + "/real/new"}};
  for (const auto& test : cases) EXPECT_EQ(ResolveLinks(test.path), test.resolved) << test.path;
}

TEST(FileSystem, RefusesLinksThatLoopOrLeadNowhere) {
  const ScratchFolder folder;
  std::filesystem::create_symlink("two", folder / "one");
  std::filesystem::create_symlink("one", folder / "two");
  // Here the folder is missing too, so no write could create the file and the result is ENOENT.
  std::filesystem::create_symlink("missing/file", folder / "dangling");
  const struct {
    std::string path;
    int error;
  } cases[] = {{folder / "one", ELOOP}, {folder / "dangling", ENOENT}, {folder / "missing/file", ENOENT}};
  for (const auto& test : cases) {
    try {
      ResolveLinks(test.path);
      // Records the failure without leaving the loop, so the remaining paths are still tried.
      ADD_FAILURE() << test.path << " resolved";
    } catch (const FileError& error) {
      EXPECT_EQ(error.Errno(), test.error) << test.path;
    }
  }
}

TEST(FileSystem, PutsAFinishedFileInPlace) {
  const ScratchFolder folder;
  const std::string target = folder.Write("target", "old");
  const std::string work = folder.Write("work", "new");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  ASSERT_EQ(::chmod(work.c_str(), 0600), 0);
  // The mode is copied before the replacement, so the target name never shows the new content with
  // the 0600 of the work file. Replacing moves the work file, and its name is gone afterwards.
  CopyPermissions(target, work);
  ReplaceFile(work, target, Durability::kSynced);
  EXPECT_EQ(ReadFile(target), "new");
  EXPECT_EQ(KindOfFile(work), FileKind::kMissing);
  struct stat status {};
  ASSERT_EQ(::stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  // The work file no longer exists, so this must fail and leave the target as it is.
  EXPECT_THROW(ReplaceFile(work, target, Durability::kAsWritten), FileError);
  EXPECT_EQ(ReadFile(target), "new");
}

TEST(FileSystem, ExchangesTwoFilesOrLeavesThemBe) {
  const ScratchFolder folder;
  const std::string result = folder.Write("result", "new");
  const std::string staged = folder.Write("staged", "");
  // Support depends on the file system, so a first refusal skips the test. After this point false
  // can only mean a failed exchange.
  if (!ExchangeFiles(result, staged)) GTEST_SKIP() << "this file system cannot exchange names";
  EXPECT_EQ(ReadFile(staged), "new");
  EXPECT_EQ(ReadFile(result), "");
  EXPECT_FALSE(ExchangeFiles(result, folder / "missing"));
  EXPECT_EQ(ReadFile(result), "");
}

TEST(FileSystem, RemovesAFileOnce) {
  const ScratchFolder folder;
  const std::string file = folder.Write("file", "x");
  EXPECT_TRUE(RemoveFile(file));
  // A second removal is not an error; false says that there was nothing to remove.
  EXPECT_FALSE(RemoveFile(file));
}

}  // namespace
}  // namespace zel::pivra::platform
