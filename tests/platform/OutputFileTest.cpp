#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/File.h"
#include "platform/FileError.h"
#include "platform/OutputFile.h"
#include "platform/Path.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

namespace {

// How many more bytes the system's copy takes before it copies nothing, as some file systems do where bytes
// remain; below 0, as many as it is asked for.
std::int64_t copyBeforeStopping = -1;

}  // namespace

// The program's own copy_file_range, which the library's calls reach first, passes each call on to the system
// within that allowance.
extern "C" ssize_t copy_file_range(int in, off64_t* inOffset, int out, off64_t* outOffset, size_t length,
                                   unsigned flags) {
  if (copyBeforeStopping >= 0) {
    length = std::min(length, static_cast<size_t>(copyBeforeStopping));
    if (length == 0) return 0;
  }
  const auto count = static_cast<ssize_t>(::syscall(SYS_copy_file_range, in, inOffset, out, outOffset, length, flags));
  if (copyBeforeStopping >= 0 && count > 0) copyBeforeStopping -= count;
  return count;
}

namespace zel::pivra::platform {
namespace {

using testing::ReadFile;
using testing::ScratchFolder;

int ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const FileError& error) {
    return error.Errno();
  }
  return 0;
}

TEST(OutputFile, CreatesNewPrivateFilesUnderUniqueNames) {
  const ScratchFolder folder;
  OutputFile first = OutputFile::CreateUnique(folder.Root(), "KVQ");
  OutputFile second = OutputFile::CreateUnique(folder.Root() + "/", "KVQ");
  EXPECT_NE(first.Path(), second.Path());
  for (const OutputFile* file : {&first, &second}) {
    EXPECT_EQ(ParentFolder(file->Path()), folder.Root());
    EXPECT_EQ(FileName(file->Path()).substr(0, 3), "KVQ");
    EXPECT_EQ(FileName(file->Path()).size(), 9u);
    struct stat status {};
    ASSERT_EQ(::stat(file->Path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
  }
  EXPECT_EQ(ErrorOf([&] { OutputFile::CreateUnique(folder / "missing", "KVQ"); }), ENOENT);
}

TEST(OutputFile, KeepsTheOrderOfSmallAndLargeWrites) {
  const ScratchFolder folder;
  const std::string large(OutputFile::kBufferSize + 17, 'L');
  const std::string fill(OutputFile::kBufferSize - 3, 'f');
  std::string expected;
  OutputFile file = OutputFile::Open(folder / "out");
  for (const std::string& piece : {std::string("head"), large, std::string("x"), fill, std::string("tail"), large}) {
    file.Write(piece);
    expected += piece;
  }
  EXPECT_EQ(file.Position(), expected.size());
  file.Close();
  EXPECT_EQ(ReadFile(folder / "out"), expected);
  EXPECT_EQ(ErrorOf([&] { file.Write("late"); }), EBADF);
}

// A file written with a hole where another file's bytes belong reads, and is copied, as the two together.
TEST(OutputFile, HolesReadThroughTheFileTheyStandFor) {
  const ScratchFolder folder;
  const std::string first = folder.Write("first", "abcdef");
  OutputFile holed = OutputFile::Open(folder / "holed");
  holed.Skip(3);
  EXPECT_EQ(holed.Position(), 3u);
  holed.Write("XYZ");
  holed.Close();
  EXPECT_EQ(ReadFile(holed.Path()), std::string("\0\0\0XYZ", 6));

  const auto joined = std::make_shared<const File>(holed.Path(), File::Open(first), 3);
  std::string bytes(8, '-');
  EXPECT_EQ(joined->ReadAt(0, bytes), 6u);
  EXPECT_EQ(bytes.substr(0, 6), "abcXYZ");
  EXPECT_EQ(joined->ReadAt(2, std::span(bytes.data(), 2)), 2u);
  EXPECT_EQ(bytes.substr(0, 2), "cX");

  OutputFile copy = OutputFile::Open(folder / "copy");
  EXPECT_EQ(copy.CopyFrom(*joined, 1, 4), 4u);
  copy.Close();
  EXPECT_EQ(ReadFile(copy.Path()), "bcXY");
}

// A copy within the system that stops short, with nothing copied or after some bytes, goes on through this
// process and ends only where the file does.
TEST(OutputFile, ACopyThatStopsShortGoesOnWithReadsAndWrites) {
  const ScratchFolder folder;
  std::string bytes;
  for (int line = 0; bytes.size() < 3 * OutputFile::kBufferSize; ++line) bytes += std::to_string(line) + "\n";
  const File source(folder.Write("source", bytes));
  for (const std::int64_t allowance : {std::int64_t{0}, std::int64_t{1000}}) {
    copyBeforeStopping = allowance;
    OutputFile copy = OutputFile::CreateUnique(folder.Root(), "copy");
    copy.Write("head ");
    const std::uint64_t copied = copy.CopyFrom(source, 7, bytes.size());
    copyBeforeStopping = -1;
    EXPECT_EQ(copied, bytes.size() - 7) << allowance;
    EXPECT_EQ(copy.Position(), 5 + bytes.size() - 7) << allowance;
    copy.Close();
    EXPECT_TRUE(ReadFile(copy.Path()) == "head " + bytes.substr(7)) << allowance;
  }
}

TEST(OutputFile, AFullDiskFailsTheWriteAndEveryCallAfter) {
  OutputFile small = OutputFile::Open("/dev/full");
  small.Write("buffered");
  EXPECT_EQ(ErrorOf([&] { small.Flush(); }), ENOSPC);
  EXPECT_EQ(ErrorOf([&] { small.Write("more"); }), ENOSPC);
  EXPECT_EQ(ErrorOf([&] { small.Close(); }), ENOSPC);

  OutputFile large = OutputFile::Open("/dev/full");
  EXPECT_EQ(ErrorOf([&] { large.Write(std::string(OutputFile::kBufferSize + 1, 'x')); }), ENOSPC);
}

// With SIGXFSZ ignored, a write past the file size limit fails with EFBIG instead of ending the process. The
// limit and the signal disposition belong to the process, so a child process carries the test.
TEST(OutputFile, AFileSizeLimitFailsTheWrite) {
  const ScratchFolder folder;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100000, 100000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    int failures = 0;
    const std::function<void(OutputFile&)> ways[] = {[](OutputFile& file) { file.Write(std::string(200000, 'b')); },
                                                     [](OutputFile& file) {
                                                       for (int piece = 0; piece < 200; ++piece)
                                                         file.Write(std::string(1000, 's'));
                                                     }};
    for (const auto& write : ways) {
      OutputFile file = OutputFile::CreateUnique(folder.Root(), "KVQ");
      if (ErrorOf([&] {
            write(file);
            file.Close();
          }) == EFBIG) {
        ++failures;
      }
    }
    ::_exit(failures == 2 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by a signal";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a write past the limit did not throw EFBIG";
}

TEST(OutputFile, SyncsFilesAndAcceptsDevicesThatCannotSync) {
  const ScratchFolder folder;
  OutputFile file = OutputFile::CreateUnique(folder.Root(), "KVQ");
  file.Write("kept");
  file.Sync();
  file.Close();
  EXPECT_EQ(ReadFile(file.Path()), "kept");

  OutputFile device = OutputFile::Open("/dev/null");
  device.Write("gone");
  EXPECT_NO_THROW(device.Sync());
  EXPECT_NO_THROW(device.Close());
}

}  // namespace
}  // namespace zel::pivra::platform
