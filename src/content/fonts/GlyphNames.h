// From glyph names to text, and the classes of characters that the text rules tell apart.
#pragma once

#include <string>
#include <string_view>

namespace zel::pivra::content {

// The text of a glyph name: the glyph lists' names, the uniXXXX[XXXX...] and uXXXX[XX] forms, a name of one
// character, and names with a suffix (".sc") or made of components ("f_f_i"). Appends to out; false when
// the name says nothing.
bool AppendGlyphText(std::string_view name, std::u16string& out);

inline bool IsCJKChar(char16_t c) {
  return (c >= 0x3000 && c < 0xFB00) || (c >= 0xFE30 && c < 0xFE50) || (c >= 0xFF60 && c < 0xFFF0);
}
inline bool IsLetterlikeChar(char16_t c) { return c >= 0x2100 && c < 0x2150; }
inline bool IsCJKCompatFormChar(char16_t c) { return c >= 0xFE30 && c < 0xFE50; }

bool ContainsCJKChar(std::u16string_view text);
bool ContainsLetterlikeChar(std::u16string_view text);
bool ContainsCJKCompatFormChar(std::u16string_view text);

}  // namespace zel::pivra::content
