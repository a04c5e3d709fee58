// Pages written as text for the content tests: a one-page document whose content and font resources the
// test gives, and the text that the layout makes of a page.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "support/ScratchFolder.h"

namespace zel::pivra::testing {

// The standard font that most fixtures show their text in.
inline constexpr std::string_view kHelvetica = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";

// One page of 612 x 792 points showing `content`, its font resource /F1 given by `font` (a dictionary, or a
// reference to one of the `extra` objects, which are numbered from 5). Returns the file's path.
std::string OnePageDocument(const ScratchFolder& folder, std::string_view content, std::string_view font = kHelvetica,
                            std::string_view pageEntries = "", std::initializer_list<std::string_view> extra = {});

// The text of the page as the text writer puts it together, lines ended by "\n"; the CMaps come from the
// Resource folder of the build.
std::string PageText(const std::string& path, int page = 0);

std::string Utf8(std::u16string_view text);

// A ToUnicode stream for two-byte codes that reads codes 0000 to 00FF as the same UTF-16 units.
std::string TwoByteLatinToUnicode();

}  // namespace zel::pivra::testing
