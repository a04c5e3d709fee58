/*
 * Fills page numbers into a line of text in two stages: the constructor inserts the page count
 * once, and ForPage works on a copy, so one template serves every page.
 */
#include "marking/PageTokens.h"

#include "processor/core/SingleByteText.h"

namespace zel::pivra::marking {

void ReplaceTokenWithNumber(std::string& text, std::string_view token, std::int64_t number) {
  // An empty token would match at `start` without moving it, and the loop below would never end.
  if (token.empty()) return;
  std::size_t found = text.find(token);
  if (found == std::string::npos) return;
  const std::string digits = std::to_string(number);
  std::string result;
  std::size_t start = 0;
  for (; found != std::string::npos; found = text.find(token, start)) {
    result.append(text, start, found - start).append(digits);
    start = found + token.size();
  }
  result.append(text, start);
  text = std::move(result);
}

PageTextTemplate::PageTextTemplate(std::u16string_view text, std::size_t pageCount) {
  processor::ToSingleByteText(text, text_);
  ReplaceTokenWithNumber(text_, "%P", static_cast<std::int64_t>(pageCount));
  hasPageToken_ = text_.find("%p") != std::string::npos;
}

std::string PageTextTemplate::ForPage(std::size_t index) const {
  std::string text = text_;
  // With 12 pages, "%p/%P" is stored as "%p/12", and index 0 gives "1/12".
  if (hasPageToken_) ReplaceTokenWithNumber(text, "%p", static_cast<std::int64_t>(index) + 1);
  return text;
}

}  // namespace zel::pivra::marking
