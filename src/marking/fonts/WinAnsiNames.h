// The glyph names of WinAnsiEncoding (ISO 32000-1, D.2), by code; empty where the encoding has none.
#pragma once

#include <array>
#include <string_view>

namespace zel::pivra::marking {

const std::array<std::string_view, 256>& WinAnsiGlyphNames();

}  // namespace zel::pivra::marking
