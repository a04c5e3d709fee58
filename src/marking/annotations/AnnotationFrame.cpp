/*
 * Ties a page range to an incremental update: the constructor checks the range before the update
 * is opened, ForEachPage asks the callback for an annotation number and adds it to the page, and
 * the caller commits last.
 */
#include "marking/annotations/AnnotationFrame.h"

#include <optional>

namespace zel::pivra::marking {

namespace {

const std::string& Checked(const std::string& input, const PageRange& range) {
  CheckPageRange(range);
  return input;
}

}  // namespace

AnnotationFrame::AnnotationFrame(const std::string& input, const std::string& output, PageRange range)
    : update_(Checked(input, range), output, {.pages = true}), range_(range) {
  PagesInRange(update_, range_);
}

void AnnotationFrame::ForEachPage(Sharing sharing, const std::function<std::uint32_t(const MarkedPage&)>& write) {
  const auto pages = PagesInRange(update_, range_);
  std::optional<PageGeometry> previous;
  std::uint32_t annotation = 0;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const PageGeometry geometry = GetPageGeometry(update_.Doc(), pages[i]);
    // Only the page just before is compared, so with kEqualPages boxes A, A, B, A get three
    // annotations.
    const bool shared = sharing == Sharing::kEqualPages && previous && previous->SameAs(geometry);
    if (!shared) annotation = write(MarkedPage{pages[i], range_.first + i, geometry});
    previous = geometry;
    AddPageAnnotation(update_, pages[i], annotation);
  }
}

}  // namespace zel::pivra::marking
