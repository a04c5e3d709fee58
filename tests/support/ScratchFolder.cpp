/*
 * Makes a uniquely named folder under the system's temporary directory, hands out paths inside it
 * and deletes the tree on destruction, so files needed later must not outlive the object.
 */
#include "support/ScratchFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zel::pivra::testing {

ScratchFolder::ScratchFolder() {
  root_ = (std::filesystem::temp_directory_path() / "pivra-test-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so root_ then holds the real name.
  if (mkdtemp(root_.data()) == nullptr) throw std::runtime_error("cannot make a folder like " + root_);
}

ScratchFolder::~ScratchFolder() {
  // Given an error code, remove_all does not throw on a filesystem error, which would end the
  // program in a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::string ScratchFolder::Path(std::string_view name) const { return root_ + "/" + std::string(name); }

std::string ScratchFolder::Write(std::string_view name, std::string_view bytes) const {
  const std::string path = Path(name);
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

bool ScratchFolder::Holds(std::string_view name) const { return std::filesystem::exists(Path(name)); }

int ScratchFolder::Count() const {
  const std::filesystem::directory_iterator entries(root_);
  return static_cast<int>(std::distance(begin(entries), end(entries)));
}

}  // namespace zel::pivra::testing
