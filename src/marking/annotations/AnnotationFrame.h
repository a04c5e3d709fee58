// The update that gives every page of a range one annotation: the input copied, each page's annotation
// written as a new object and appended to the page's Annots.
#pragma once

#include <functional>
#include <string>

#include "marking/MarkingFrame.h"

namespace zel::pivra::marking {

// Whether pages of the same box and rotation as the page before them refer to its annotation.
enum class Sharing { kNone, kEqualPages };

struct MarkedPage {
  const processor::PageEntry& entry;
  std::size_t index = 0;  // 0-based, in the whole document
  PageGeometry geometry;
};

class AnnotationFrame {
 public:
  // Raises -3 for a range with first > last before anything is opened.
  AnnotationFrame(const std::string& input, const std::string& output, PageRange range);

  processor::IncrementalUpdate& Update() { return update_; }
  processor::CObjectsWriter& Writer() { return update_.Writer(); }
  std::size_t PageCount() { return update_.PageCount(); }

  // Calls `write` for each page of the range (but a shared one), which writes the page's annotation and
  // returns its number, and adds that annotation to the page.
  void ForEachPage(Sharing sharing, const std::function<std::uint32_t(const MarkedPage&)>& write);

  void Commit() { update_.Commit(); }

 private:
  processor::IncrementalUpdate update_;
  PageRange range_;
};

}  // namespace zel::pivra::marking
