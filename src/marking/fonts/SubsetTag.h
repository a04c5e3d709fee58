// The six capital letters and "+" that prefix the name of a subset font (ISO 32000-1, 9.6.4).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zel::pivra::marking {

// Six random letters, drawn anew for each writer of fonts.
std::string NewSubsetTag();

// A font's tag: the writer's tag read as a base-26 number ("A" is 0, the first letter the highest), moved on by
// the font's resource number; a sum beyond "ZZZZZZ" starts again from "AAAAAA".
std::string MakeSubsetTag(std::string_view writerTag, std::uint32_t resourceNumber);

}  // namespace zel::pivra::marking
