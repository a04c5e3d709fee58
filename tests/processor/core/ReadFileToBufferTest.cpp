/*
 * Reads scratch files into a vector that already holds data, to show when the old content is
 * replaced and when it survives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "processor/core/ReadFileToBuffer.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::processor {
namespace {

TEST(ReadFileToBuffer, ReadsAWholeFile) {
  const testing::ScratchFolder folder;
  // The length is given because the zero byte would otherwise end the text.
  const std::string bytes("binary\0\xFF data", 13);
  std::vector<char> data = {'o', 'l', 'd'};
  EXPECT_TRUE(ReadFileToBuffer(folder.Write("file", bytes), data));
  EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
}

TEST(ReadFileToBuffer, FailsWithoutAFileOrData) {
  const testing::ScratchFolder folder;
  std::vector<char> data = {'o', 'l', 'd'};
  EXPECT_FALSE(ReadFileToBuffer(folder / "missing", data));
  // A folder cannot be read as a file.
  EXPECT_FALSE(ReadFileToBuffer(folder.Root(), data));
  EXPECT_EQ(data, std::vector<char>({'o', 'l', 'd'}));
  // Unlike the failures above, an empty file clears the buffer.
  EXPECT_FALSE(ReadFileToBuffer(folder.Write("empty", ""), data));
  EXPECT_TRUE(data.empty());
}

}  // namespace
}  // namespace zel::pivra::processor
