// Taking paths apart and putting them together, as text; nothing here asks the system.
#pragma once

#include <string>
#include <string_view>

#include "platform/Lifetime.h"

namespace zel::pivra::platform {

// The folder part of path: "a/b" gives "a", "/b" gives "/", and a bare name gives ".".
std::string ParentFolder(std::string_view path);
// The part after the last "/".
std::string_view FileName(std::string_view path PIVRA_LIFETIMEBOUND);
template <TemporaryText Text>
std::string_view FileName(Text&&) = delete;
// folder and name with one "/" between them.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace zel::pivra::platform
