/*
 * Checks reading from an open File by absolute offset: at and past the end, beyond 4 GB and from
 * several threads at once. ReadAt returns the number of bytes it delivered, which ReadText uses to
 * cut its buffer. A File that cannot be opened throws a FileError with the system's error number.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/File.h"
#include "platform/FileError.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::platform {
namespace {

using testing::ScratchFolder;

// Returns fewer than size characters when the file ends early, and an empty string at or past the
// end.
std::string ReadText(const File& file, std::uint64_t offset, std::size_t size) {
  std::string text(size, '\0');
  text.resize(file.ReadAt(offset, text));
  return text;
}

TEST(File, ReadsAtOffsetsAndStopsAtTheEnd) {
  const ScratchFolder folder;
  const File file(folder.Write("data", "0123456789"));
  EXPECT_EQ(file.Size(), 10u);
  const struct {
    std::uint64_t offset;
    std::size_t size;
    const char* expected;
  } cases[] = {{0, 4, "0123"}, {6, 10, "6789"}, {10, 3, ""}, {std::uint64_t{1} << 40, 3, ""}, {UINT64_MAX, 3, ""}};
  // Reading 10 bytes at offset 6 of 10 gives the 4 that are left. Offsets far past the end, even
  // UINT64_MAX, which no signed file offset can hold, give nothing instead of an error.
  for (const auto& test : cases) {
    EXPECT_EQ(ReadText(file, test.offset, test.size), test.expected) << "offset " << test.offset;
  }
}

TEST(File, ReachesOffsetsBeyondFourGigabytes) {
  const ScratchFolder folder;
  const std::string path = folder / "sparse";
  constexpr std::uint64_t kSize = std::uint64_t{5} << 30;
  {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // Sets the size without writing data, so on file systems with sparse files the 5 GB take
    // almost no space.
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kSize)), 0);
    ASSERT_EQ(::pwrite(fd, "end", 3, static_cast<off_t>(kSize - 3)), 3);
    ::close(fd);
  }
  const File file(path);
  EXPECT_EQ(file.Size(), kSize);
  // An offset cut to 32 bits would land near 1 GB and read zeros.
  EXPECT_EQ(ReadText(file, kSize - 3, 8), "end");
}

TEST(File, ReportsWhyItCannotOpen) {
  const ScratchFolder folder;
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  const struct {
    std::string path;
    // The pipe has no writer, so an open that waited for one would hang the test instead of giving
    // ESPIPE.
    int error;
  } cases[] = {{folder / "pipe", ESPIPE},
               {folder / "missing", ENOENT},
               {folder.Root(), EISDIR},
               {folder.Write("file", "x") + "/below", ENOTDIR}};
  for (const auto& test : cases) {
    try {
      File file(test.path);
      ADD_FAILURE() << test.path << " opened";
    } catch (const FileError& error) {
      EXPECT_EQ(error.Errno(), test.error) << test.path;
    }
  }
}

TEST(File, ServesManyThreadsAtOnce) {
  const ScratchFolder folder;
  std::string bytes(1 << 16, '\0');
  for (std::size_t index = 0; index < bytes.size(); ++index) bytes[index] = static_cast<char>(index * 7 / 3);
  const auto file = File::Open(folder.Write("data", bytes));
  // One counter per thread, so the threads need no lock; they are read after the joins.
  std::vector<int> mismatches(8, 0);
  std::vector<std::thread> threads;
  for (std::size_t reader = 0; reader < mismatches.size(); ++reader) {
    threads.emplace_back([&, reader] {
      for (std::size_t round = 0; round < 2000; ++round) {
        // The remainder stays below size - 64, so the 64 bytes lie within the file. The factors
        // send the threads to different places.
        const std::size_t offset = (round * 997 + reader * 131) % (bytes.size() - 64);
        if (ReadText(*file, offset, 64) != bytes.substr(offset, 64)) ++mismatches[reader];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(mismatches, std::vector<int>(8, 0));
}

}  // namespace
}  // namespace zel::pivra::platform
