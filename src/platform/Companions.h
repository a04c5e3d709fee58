// The companion folders: the files and programs that the library uses at run time, which lie in "pivra/"
// beside the library's real file, in the build tree as after installing.
#pragma once

#include <string>
#include <string_view>

namespace zel::pivra::platform {

// "<folder of the library's real file>/pivra/<name>". Throws FileError when the library's own file cannot
// be found.
std::string CompanionPath(std::string_view name);

}  // namespace zel::pivra::platform
