// The bytes under which a script is stored: a text stream (ISO 32000-1, 7.9.2.2), its characters unchanged.
#pragma once

#include <string>
#include <string_view>

namespace zel::pivra::marking {

// A script given as text: single bytes where PDFDocEncoding holds every character, UTF-16BE with its mark
// otherwise.
std::string ScriptBytes(std::u16string_view script);
// A script read from a file: its bytes, except that UTF-8 with characters beyond ASCII becomes UTF-16BE with
// its mark, since a text stream knows no UTF-8.
std::string ScriptFileBytes(std::string bytes);
// A field name given in UTF-8 as text; bytes that are no UTF-8 count as Windows-1252.
std::u16string NameText(const std::string& name);

}  // namespace zel::pivra::marking
