// A buffered, forward-reading cursor over a file, for the parts of PDF syntax that are read byte by byte
// (the header, cross-reference tables). It reads the file in large pieces, never a system call per byte.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "objects/Limits.h"

namespace zel::pivra::platform {
class File;
}

namespace zel::pivra::objects {

class ZosFileCursor {
 public:
  ZosFileCursor(const platform::File& file, std::uint64_t position);

  std::uint64_t Position() const { return position_; }
  void Seek(std::uint64_t position);
  bool AtEnd();
  // The byte at the position, or -1 at the end of the file.
  int Peek();
  int Get();
  void SkipWhitespace();
  // Passes over white space and comments.
  void SkipWhitespaceAndComments();
  // A run of digits as an unsigned number; nullopt when no digit stands there or it has more than 19.
  std::optional<std::uint64_t> ReadUnsigned();
  // True, and the word consumed, when the bytes at the position are the word.
  bool Match(std::string_view word);
  // The next `size` bytes, not consumed; fewer at the end of the file. For fields of a fixed width, which
  // are then read without a call per byte.
  std::string_view Ahead(std::size_t size);
  void Skip(std::size_t size) { position_ += size; }

 private:
  bool Fill();

  const platform::File& file_;
  std::uint64_t position_;
  std::uint64_t bufferStart_ = 0;
  std::string buffer_;
};

// Reads `size` bytes at the offset, or fewer at the end of the file.
std::string ReadFileRange(const platform::File& file, std::uint64_t offset, std::size_t size);

// Bytes that a ZosBlockReader read, and the block that holds them: while the handle lives, no later read
// moves or overwrites them.
class ZosFileBytes {
 public:
  ZosFileBytes() = default;
  ZosFileBytes(std::shared_ptr<const char[]> block, std::string_view text) : block_(std::move(block)), text_(text) {}

  std::string_view Text() const& { return text_; }
  std::string_view Text() const&& = delete;

 private:
  std::shared_ptr<const char[]> block_;
  std::string_view text_;
};

// Reads a file through a few aligned blocks kept in memory, the one used longest ago giving way first, so
// that objects lying near each other cost one system call between them, and a look at a stream's end does
// not throw away the block of the objects around it.
class ZosBlockReader {
 public:
  explicit ZosBlockReader(const platform::File& file) : file_(file) {}
  // Up to `size` bytes at the offset, fewer at the end of the file or of what is left of one that shrank
  // since it was opened.
  ZosFileBytes Read(std::uint64_t offset, std::size_t size);
  // The same for a look at a few bytes far from the objects being read (the end of a stream's data): from a
  // block already held when one holds them, else read as they are, displacing no block.
  ZosFileBytes Glance(std::uint64_t offset, std::size_t size);
  // How much to read first at the offset for an object of unknown length: `preferred` bytes, or those up to
  // the end of the offset's block when fewer, but no fewer than `least`. A read across two blocks is read
  // on its own, and most objects end long before the block does.
  static std::size_t FirstWindow(std::uint64_t offset, std::size_t preferred, std::size_t least) {
    const std::size_t toBlockEnd = kBlockBytes - static_cast<std::size_t>(offset % kBlockBytes);
    return toBlockEnd >= preferred ? preferred : std::max(toBlockEnd, least);
  }

 private:
  static constexpr std::size_t kBlockBytes = limits::kFileBlockBytes;
  static constexpr std::size_t kBlocks = limits::kFileBlocks;
  struct Block {
    std::uint64_t start = 0;
    std::uint64_t lastUse = 0;
    // Shared with the ZosFileBytes that view it. The slot reads its next block into this buffer only when
    // nobody else holds it, and into a new one otherwise, so that bytes a caller holds never change; a buffer
    // is not cleared before a read fills it.
    std::shared_ptr<char[]> bytes;
    std::size_t size = 0;
    std::size_t capacity = 0;
    std::string_view Text() const { return {bytes.get(), size}; }
  };
  const Block& BlockAt(std::uint64_t start);
  ZosFileBytes ReadExactly(std::uint64_t offset, std::size_t size);

  const platform::File& file_;
  std::array<Block, kBlocks> blocks_;
  std::uint64_t uses_ = 0;
};

}  // namespace zel::pivra::objects
