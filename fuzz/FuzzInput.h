// What the fuzz targets share: the input as a file for the readers that take a path, and a cursor that
// takes the choices of a target from the front of its input.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace zel::pivra::fuzz {

// A file of the bytes in the temporary folder, removed with the object; `Sibling` names further files beside it.
class InputFile {
 public:
  explicit InputFile(std::string_view bytes) {
    const char* folder = std::getenv("TMPDIR");
    base_ = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/pivra-fuzz-" +
            std::to_string(::getpid());
    std::ofstream(Path(), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  ~InputFile() {
    for (const char* suffix : {".pdf", ".a.pdf", ".b.pdf", ".c.pdf"}) ::unlink((base_ + suffix).c_str());
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  std::string Path() const { return base_ + ".pdf"; }
  // One of "a", "b" and "c".
  std::string Sibling(std::string_view name) const { return base_ + "." + std::string(name) + ".pdf"; }

 private:
  std::string base_;
};

class Choices {
 public:
  explicit Choices(std::string_view input) : rest_(input) {}
  std::uint8_t Byte() {
    if (rest_.empty()) return 0;
    const auto value = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return value;
  }
  bool Flag() { return (Byte() & 1) != 0; }
  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace zel::pivra::fuzz
