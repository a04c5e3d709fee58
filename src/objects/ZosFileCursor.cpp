#include "objects/ZosFileCursor.h"

#include <algorithm>
#include <limits>
#include <span>
#include <utility>

#include "objects/ZosLexer.h"
#include "platform/File.h"

namespace zel::pivra::objects {

namespace {
constexpr std::size_t kPiece = std::size_t{64} * 1024;
}

std::string ReadFileRange(const platform::File& file, std::uint64_t offset, std::size_t size) {
  std::string bytes;
  const std::uint64_t total = file.Size();
  if (offset >= total) return bytes;
  if (size > total - offset) size = static_cast<std::size_t>(total - offset);
  bytes.resize(size);
  bytes.resize(file.ReadAt(offset, bytes));
  return bytes;
}

namespace {

// Reads `size` bytes at the offset into a new buffer, fewer at the end of the file.
std::pair<std::shared_ptr<char[]>, std::size_t> ReadNewBuffer(const platform::File& file, std::uint64_t offset,
                                                              std::size_t size) {
  const std::uint64_t total = file.Size();
  if (offset >= total) return {};
  size = static_cast<std::size_t>(std::min<std::uint64_t>(size, total - offset));
  auto buffer = std::make_shared_for_overwrite<char[]>(size);
  return {buffer, file.ReadAt(offset, std::span<char>(buffer.get(), size))};
}

}  // namespace

ZosFileBytes ZosBlockReader::Read(std::uint64_t offset, std::size_t size) {
  const std::uint64_t total = file_.Size();
  if (offset >= total) return {};
  size = static_cast<std::size_t>(std::min<std::uint64_t>(size, total - offset));
  const std::uint64_t start = offset / kBlockBytes * kBlockBytes;
  // Bytes across a block boundary, or more than a block, are read as they are.
  if (offset + size > start + kBlockBytes) return ReadExactly(offset, size);
  const Block& block = BlockAt(start);
  // A file that shrank since it was opened holds fewer bytes than its size says: what is left of them, or none.
  const auto at = static_cast<std::size_t>(offset - start);
  if (at >= block.size) return {};
  return {block.bytes, block.Text().substr(at, size)};
}

ZosFileBytes ZosBlockReader::Glance(std::uint64_t offset, std::size_t size) {
  const std::uint64_t start = offset / kBlockBytes * kBlockBytes;
  for (const Block& block : blocks_) {
    if (block.bytes && block.start == start && offset - start + size <= block.size) {
      return {block.bytes, block.Text().substr(static_cast<std::size_t>(offset - start), size)};
    }
  }
  return ReadExactly(offset, size);
}

ZosFileBytes ZosBlockReader::ReadExactly(std::uint64_t offset, std::size_t size) {
  auto [exact, read] = ReadNewBuffer(file_, offset, size);
  const std::string_view text(exact.get(), read);
  return {std::move(exact), text};
}

const ZosBlockReader::Block& ZosBlockReader::BlockAt(std::uint64_t start) {
  Block* oldest = &blocks_.front();
  for (Block& block : blocks_) {
    if (block.bytes && block.start == start) {
      block.lastUse = ++uses_;
      return block;
    }
    if (!block.bytes || (oldest->bytes && block.lastUse < oldest->lastUse)) oldest = &block;
  }
  // A block that a caller still holds (an object whose parse reads another one) lives on with it; the slot
  // takes a new one. Else the slot's own buffer is read into again: memory given back and taken anew would
  // be cleared by the system again, page by page.
  const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kBlockBytes, file_.Size() - start));
  if (!oldest->bytes || oldest->bytes.use_count() != 1 || oldest->capacity < wanted) {
    oldest->bytes = std::make_shared_for_overwrite<char[]>(kBlockBytes);
    oldest->capacity = kBlockBytes;
  }
  // Until the read succeeds the slot holds no block.
  oldest->size = 0;
  oldest->start = std::numeric_limits<std::uint64_t>::max();
  oldest->size = file_.ReadAt(start, std::span<char>(oldest->bytes.get(), wanted));
  oldest->start = start;
  oldest->lastUse = ++uses_;
  return *oldest;
}

ZosFileCursor::ZosFileCursor(const platform::File& file, std::uint64_t position) : file_(file), position_(position) {}

void ZosFileCursor::Seek(std::uint64_t position) { position_ = position; }

bool ZosFileCursor::Fill() {
  if (position_ >= bufferStart_ && position_ < bufferStart_ + buffer_.size()) return true;
  bufferStart_ = position_;
  buffer_ = ReadFileRange(file_, position_, kPiece);
  return !buffer_.empty();
}

bool ZosFileCursor::AtEnd() { return !Fill(); }

std::string_view ZosFileCursor::Ahead(std::size_t size) {
  if (!Fill()) return {};
  if (bufferStart_ + buffer_.size() - position_ < size) {
    bufferStart_ = position_;
    buffer_ = ReadFileRange(file_, position_, std::max(size, kPiece));
  }
  const auto at = static_cast<std::size_t>(position_ - bufferStart_);
  return std::string_view(buffer_).substr(at, size);
}

int ZosFileCursor::Peek() {
  if (!Fill()) return -1;
  return static_cast<unsigned char>(buffer_[position_ - bufferStart_]);
}

int ZosFileCursor::Get() {
  const int byte = Peek();
  if (byte >= 0) ++position_;
  return byte;
}

void ZosFileCursor::SkipWhitespace() {
  for (int byte = Peek(); byte >= 0 && lexer::IsWhitespace(static_cast<unsigned char>(byte)); byte = Peek()) {
    ++position_;
  }
}

void ZosFileCursor::SkipWhitespaceAndComments() {
  while (true) {
    SkipWhitespace();
    if (Peek() != '%') return;
    for (int byte = Get(); byte >= 0 && byte != '\r' && byte != '\n'; byte = Get()) {
    }
  }
}

std::optional<std::uint64_t> ZosFileCursor::ReadUnsigned() {
  std::uint64_t value = 0;
  int digits = 0;
  for (int byte = Peek(); byte >= '0' && byte <= '9'; byte = Peek()) {
    if (++digits > 19) return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(byte - '0');
    ++position_;
  }
  if (digits == 0) return std::nullopt;
  return value;
}

bool ZosFileCursor::Match(std::string_view word) {
  const std::uint64_t start = position_;
  for (const char expected : word) {  // NOLINT(readability-use-anyofallof): each comparison reads the next byte
    if (Get() != static_cast<unsigned char>(expected)) {
      position_ = start;
      return false;
    }
  }
  return true;
}

}  // namespace zel::pivra::objects
