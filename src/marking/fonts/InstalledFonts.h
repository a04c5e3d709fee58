// The installed fonts that one operation uses: each face is found and opened once, however often it is asked for.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "marking/fonts/FontKinds.h"
#include "platform/FontMatch.h"
#include "platform/InstalledFont.h"

namespace zel::pivra::marking {

// Whether the face name names the user's font of end-user-defined characters: "EUDC" or "eudc".
bool IsEudcFaceName(std::u16string_view face);

class InstalledFonts {
 public:
  // The face the system picks for the name, style and character set: the family of that name, else its
  // substitute; for the end-user-defined characters, the user's font for the set's code page when there is one.
  // Null only when no font with TrueType outlines is installed.
  const platform::InstalledFont* Find(std::u16string_view face, FontStyle style, std::uint8_t charset);

 private:
  const platform::InstalledFont* Open(const platform::FontLocation& location);

  platform::FontFinder finder_;
  using Request = std::tuple<std::u16string, std::uint32_t, std::uint8_t>;
  std::map<Request, const platform::InstalledFont*> found_;
  std::map<platform::FontLocation, std::unique_ptr<platform::InstalledFont>> opened_;
};

}  // namespace zel::pivra::marking
