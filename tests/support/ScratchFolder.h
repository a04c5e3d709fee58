// A folder of the test's own under $TMPDIR, removed with everything in it when the test ends.
#pragma once

#include <string>
#include <string_view>

namespace zel::pivra::testing {

class ScratchFolder {
 public:
  ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder();

  const std::string& Root() const { return root_; }
  // The path of a file in the folder; the file is not created.
  std::string Path(std::string_view name) const;
  std::string operator/(std::string_view name) const { return Path(name); }
  // Writes a file of the given bytes and returns its path.
  std::string Write(std::string_view name, std::string_view bytes) const;
  // True when a file or folder of that name exists in the folder.
  bool Holds(std::string_view name) const;
  // The number of entries in the folder.
  int Count() const;

 private:
  std::string root_;
};

}  // namespace zel::pivra::testing
