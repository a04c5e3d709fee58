/*
 * Prepares watermark text before a font codes it: one function cuts it into lines, the other
 * writes the page count into a line.
 */
#include "marking/watermarks/WatermarkText.h"

namespace zel::pivra::marking {

std::vector<std::u16string> SplitLinesWide(std::u16string_view text) {
  std::vector<std::u16string> lines;
  if (text.empty()) return lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(u"\r\n", start);
    lines.emplace_back(text.substr(start, end == std::u16string_view::npos ? end : end - start));
    if (end == std::u16string_view::npos) return lines;
    start = end + 2;
  }
}

void ReplacePageCount(std::u16string& line, std::size_t pageCount) {
  const std::string digits = std::to_string(pageCount);
  const std::u16string number(digits.begin(), digits.end());
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (line[i] == u'%' && (line[i + 1] == u'p' || line[i + 1] == u'P')) {
      line.replace(i, 2, number);
      // Leaves i on the number's last digit, so the loop goes on just after it: with 12 pages
      // "%p%p" becomes "1212".
      i += number.size() - 1;
    }
  }
}

}  // namespace zel::pivra::marking
