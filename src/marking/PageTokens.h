// The one line of text that free-text annotations and page text put on pages, with the page tokens
// "%P" (the number of pages) and "%p" (the page's own 1-based number).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zel::pivra::marking {

// Replaces every occurrence of the token, left to right and without overlaps, by the number's decimal text.
void ReplaceTokenWithNumber(std::string& text, std::string_view token, std::int64_t number);

class PageTextTemplate {
 public:
  // The text in single-byte codes ("?" for what has none, line breaks included), "%P" replaced at once.
  PageTextTemplate(std::u16string_view text, std::size_t pageCount);

  // Whether the text differs from page to page.
  bool HasPageToken() const { return hasPageToken_; }
  // The text of the page at the 0-based index.
  std::string ForPage(std::size_t index) const;

 private:
  std::string text_;
  bool hasPageToken_ = false;
};

}  // namespace zel::pivra::marking
