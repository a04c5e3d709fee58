#include "platform/ModuleFolder.h"

#include <dlfcn.h>
#include <link.h>
#include <stdlib.h>  // NOLINT(modernize-deprecated-headers): POSIX functions live here

#include <cerrno>
#include <memory>

#include "platform/FileError.h"
#include "platform/Path.h"

namespace zel::pivra::platform {
namespace {

// The loader knows the program itself by no name, and dladdr then reports argv[0], which may be a bare name found
// through PATH or relative to a folder left since. The kernel's link to the program is exact.
const char* ModuleFile(const void* address) {
  Dl_info info{};
  link_map* module = nullptr;
  if (::dladdr1(address, &info, reinterpret_cast<void**>(&module), RTLD_DL_LINKMAP) == 0 || module == nullptr) {
    throw FileError(ENOENT, "no loaded module holds the address");
  }
  return module->l_name[0] == '\0' ? "/proc/self/exe" : module->l_name;
}

}  // namespace

std::string ModuleFolder(const void* address) {
  const char* file = ModuleFile(address);
  const std::unique_ptr<char, decltype(&::free)> real(::realpath(file, nullptr), &::free);
  if (!real) throw FileError(errno, std::string("cannot resolve ") + file);
  return ParentFolder(real.get());
}

}  // namespace zel::pivra::platform
