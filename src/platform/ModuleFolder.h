// The folder of the library that holds a piece of code.
#pragma once

#include <string>

namespace zel::pivra::platform {

// The folder of the real file (links resolved) of the shared library or program whose code contains address. The
// companion folders lie beside the library's real file, wherever the links that load it are.
// Throws FileError when no loaded module contains the address.
std::string ModuleFolder(const void* address);

template <typename Result, typename... Arguments>
std::string ModuleFolder(Result (*function)(Arguments...)) {
  return ModuleFolder(reinterpret_cast<const void*>(function));
}

}  // namespace zel::pivra::platform
