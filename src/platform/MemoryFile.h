// Anonymous files in memory, for what must never lie on a disk: a password or a private key handed to
// a companion program.
#pragma once

#include <string>
#include <string_view>

#include "platform/UniqueFd.h"

namespace zel::pivra::platform {

// A new anonymous file holding bytes, its offset at the start, closed on exec (a program receives it only
// through RunProcess's descriptors). Throws FileError.
UniqueFd MakeMemoryFile(std::string_view name, std::string_view bytes = {});

// The whole content of a file, read from its start whatever its offset. Throws FileError.
std::string ReadWholeFile(int fd, std::size_t limit);

// "/dev/fd/N": the path under which a program that received the descriptor as N opens it anew.
std::string DescriptorPath(int child);

}  // namespace zel::pivra::platform
