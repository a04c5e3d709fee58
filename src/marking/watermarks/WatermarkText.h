// The lines of a watermark's text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zel::pivra::marking {

// The text split at every CR LF pair; what follows the last pair is the last line, even when empty. The empty
// text has no line.
std::vector<std::u16string> SplitLinesWide(std::u16string_view text);

// "%p" and "%P" become the decimal number; a "%" before any other character, or at the end, stays, and the scan
// goes on after it, so "%%p" gives "%" and the number.
void ReplacePageCount(std::u16string& line, std::size_t pageCount);

}  // namespace zel::pivra::marking
