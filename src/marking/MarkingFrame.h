// What every page-marking operation shares: the page range, the page's box and rotation, the map of a
// rectangle on the page as displayed into the page's own space, and a page's annotation list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "processor/core/CZDOCRect.h"
#include "processor/writing/IncrementalUpdate.h"

namespace zel::pivra::marking {

struct PageRange {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
};

// Raises -3 when first > last; run before anything is opened.
void CheckPageRange(const PageRange& range);

// Consecutive pages of an update, each fetched as it is reached, so that marking every page of a large file
// holds one page dictionary at a time.
class PageSpan {
 public:
  class Iterator {
   public:
    Iterator(processor::IncrementalUpdate& update, std::size_t index) : update_(&update), index_(index) {}
    processor::PageEntry operator*() const { return update_->Page(index_); }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return index_ != other.index_; }

   private:
    processor::IncrementalUpdate* update_;
    std::size_t index_;
  };

  PageSpan(processor::IncrementalUpdate& update, std::size_t first, std::size_t count)
      : update_(update), first_(first), count_(count) {}
  std::size_t size() const { return count_; }
  processor::PageEntry operator[](std::size_t index) const { return update_.Page(first_ + index); }
  processor::PageEntry front() const { return (*this)[0]; }
  Iterator begin() const { return {update_, first_}; }
  Iterator end() const { return {update_, first_ + count_}; }

 private:
  processor::IncrementalUpdate& update_;
  std::size_t first_;
  std::size_t count_;
};

// The pages of the range. Raises -3 when the document has no page last; -4 when one is no dictionary.
PageSpan PagesInRange(processor::IncrementalUpdate& update, const PageRange& range);

// The visible box and the turn under which the page is displayed.
struct PageGeometry {
  processor::CZDOCRect box;
  int rotation = 0;
  bool SameAs(const PageGeometry& other) const { return rotation == other.rotation && box.EqualRect(other.box); }
};
PageGeometry GetPageGeometry(objects::ZosDoc& doc, const processor::PageEntry& page);

// Two opposite corners on the displayed page, in points from its top-left corner with y downward.
struct UserRect {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
};
// The rectangle in the page's own space, normalised.
processor::CZDOCRect MapUserRect(const PageGeometry& page, const UserRect& rect);

// Runs a marking body under the catch map: a wrong password means the file is encrypted.
void RunMarkingBody(const std::function<void()>& body);

// Appends the annotation to the page's Annots, which keeps every entry it had.
void AddPageAnnotation(processor::IncrementalUpdate& update, const processor::PageEntry& page,
                       std::uint32_t annotation);

}  // namespace zel::pivra::marking
