// The user's fonts of end-user-defined characters: one font file per East Asian code page, named in the settings
// file "pivra/eudc.conf" of the user's configuration folder ($XDG_CONFIG_HOME, by default ~/.config). Each line
// of that file is "<code page> = <path of a TrueType font>", for the code pages 932, 936, 949 and 950; empty
// lines and lines that begin with "#" are skipped.
#pragma once

#include <optional>
#include <string>

namespace zel::pivra::platform {

// The font file set for the code page; none when there is no settings file or no line for it.
std::optional<std::string> FindEudcFontFile(unsigned codePage);

}  // namespace zel::pivra::platform
