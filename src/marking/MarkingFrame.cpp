/*
 * Validates page ranges, maps rectangles from the displayed page into page space and attaches
 * annotations through an incremental update. PagesInRange checks every selected page before it
 * returns the span, and the geometry from GetPageGeometry is what MapUserRect works with.
 */
#include "marking/MarkingFrame.h"

#include <pivra/PDFProcessor.h>

#include "processor/core/CatchMap.h"

namespace zel::pivra::marking {

using processor::CPDFProcException;
using processor::CZDOCRect;
using processor::prcResult;

void CheckPageRange(const PageRange& range) {
  if (range.first > range.last) throw CPDFProcException(prcResult::kInvalidParameter);
}

PageSpan PagesInRange(processor::IncrementalUpdate& update, const PageRange& range) {
  CheckPageRange(range);
  const std::size_t count = update.PageCount();
  // Pages count from 0: of 5 pages, last = 4 passes and last = 5 is refused. `first` needs no test
  // of its own, as it is not above `last`.
  if (count == 0 || range.last >= count) throw CPDFProcException(prcResult::kInvalidParameter);
  const PageSpan selected(update, range.first, range.last - range.first + 1);
  // This pass fetches each page just to check it; the span fetches it again when it is read.
  for (const auto& page : selected) {
    // A page written directly into its parent's Kids has no number to revise.
    if (page.number == 0 || !page.dict->Is<objects::ZosDict>()) {
      throw CPDFProcException(prcResult::kInvalidFileFormat);
    }
  }
  return selected;
}

PageGeometry GetPageGeometry(objects::ZosDoc& doc, const processor::PageEntry& page) {
  return {processor::GetPageBox(doc, page.dict), processor::GetPageRotate(doc, page.dict)};
}

CZDOCRect MapUserRect(const PageGeometry& page, const UserRect& rect) {
  const CZDOCRect user(static_cast<float>(rect.x1), static_cast<float>(rect.y1), static_cast<float>(rect.x2),
                       static_cast<float>(rect.y2));
  const CZDOCRect displayed = processor::RotateRectForPage(page.rotation, page.box, user);
  CZDOCRect mapped = processor::TransformRectForRotation(page.box, displayed, page.rotation);
  // Normalising comes last, since the given corners and the mapping can both leave edges swapped.
  mapped.NormalizeRect();
  return mapped;
}

void RunMarkingBody(const std::function<void()>& body) {
  processor::RunBody(processor::WrongPasswordIs::kEncrypted, body);
}

void AddPageAnnotation(processor::IncrementalUpdate& update, const processor::PageEntry& page,
                       std::uint32_t annotation) {
  objects::ZosDict& revision = update.Revise(page.number);
  // The reference is written with generation 0, so `annotation` must name an object of that
  // generation.
  update.ReviseArray(revision, "Annots")->Append(std::make_unique<objects::ZosRef>(annotation, std::uint16_t{0}));
}

}  // namespace zel::pivra::marking
