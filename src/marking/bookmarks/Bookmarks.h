// The document outline (ISO 32000-1, 12.3.3): one more item, or the whole outline detached.
#pragma once

#include <pivra/PDFProcessor.h>

#include <cstdint>
#include <string>

namespace zel::pivra::marking {

enum class ItemState { kOpen, kClosed };

struct OutlineItem {
  std::u16string title;
  std::int32_t depth = 0;  // 0 for the top level
  std::uint32_t page = 0;  // 0-based
  processor::prcZoomType zoom = processor::prcZoomType::kKeepZoom;
  ItemState state = ItemState::kOpen;  // whether the children of the item that receives it are shown
};

// Appends the item as the last one at its depth. A document without a usable outline gets one, shown when
// it opens. Raises -3 for a page the document lacks and for a depth with no item above it.
void AppendOutlineItem(const std::string& input, const std::string& output, const OutlineItem& item);

// Detaches the outline from the catalog; the items stay in the file until it is optimised. A document
// without an outline is copied as it is. Needs every permission (-20 otherwise).
void RemoveOutlines(const std::string& input, const std::string& output, const std::string& password);

}  // namespace zel::pivra::marking
