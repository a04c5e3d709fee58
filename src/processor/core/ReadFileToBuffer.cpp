/*
 * Opens the file, sizes the buffer to it and fills the buffer with one read.
 */
#include "processor/core/ReadFileToBuffer.h"

#include <optional>

#include "platform/File.h"
#include "platform/FileError.h"

namespace zel::pivra::processor {
namespace {

std::optional<platform::File> OpenFile(const std::string& path) {
  try {
    return std::optional<platform::File>(std::in_place, path);
  } catch (const platform::FileError&) {
    return std::nullopt;
  }
}

}  // namespace

bool ReadFileToBuffer(const std::string& path, std::vector<char>& data) {
  const std::optional<platform::File> file = OpenFile(path);
  if (!file) return false;
  // Checked before the cast below, which could otherwise cut off a large size.
  if (file->Size() > data.max_size()) return false;
  data.assign(static_cast<std::size_t>(file->Size()), '\0');
  try {
    // A short read counts as failure; the buffer then keeps the file's full size.
    return !data.empty() && file->ReadAt(0, data) == data.size();
  } catch (const platform::FileError&) {
    return false;
  }
}

}  // namespace zel::pivra::processor
