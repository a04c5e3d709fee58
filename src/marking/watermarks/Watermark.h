// Watermarks: lines of text in an installed font on every page or the first, turned, coloured, optionally
// outlined and translucent, over or under the page's content.
#pragma once

#include <pivra/PDFProcessor.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace zel::pivra::marking {

struct WatermarkPlacement {
  processor::prnWmarkHPosition horizontal = processor::prnWmarkHPosition::kCenter;
  processor::prnWmarkVPosition vertical = processor::prnWmarkVPosition::kMiddle;
  processor::prnWmarkAlignment alignment = processor::prnWmarkAlignment::kCenter;
  double horizontalOffset = 0;  // inches, inwards from the edge placed at; right of the centre for the centre
  double verticalOffset = 0;    // inches, inwards from the edge placed at; below the middle for the middle
};

struct WatermarkStyle {
  std::u16string face;            // the family of an installed font
  std::int32_t size = 0;          // points
  std::uint32_t fontOptions = 0;  // FontOption bits: embed, subset, CID-keyed
  std::int32_t angle = 0;         // degrees, counter-clockwise on the page as displayed
  std::uint32_t colour = 0;       // 0x00BBGGRR
  std::int32_t opacity = 100;     // percent
  bool outline = false;
  processor::prnWmarkZOrder order = processor::prnWmarkZOrder::kOverContent;
};

enum class WatermarkPages { kAll, kFirstOnly };

// Draws the text (lines separated by CR LF; "%p" and "%P" give the number of pages) on the pages. Raises -3 for
// a document without pages, -4 for a page that is no dictionary, -18 for an encrypted input.
void AddWatermarkPages(const std::string& input, const std::string& output, WatermarkPages pages,
                       const WatermarkPlacement& placement, const WatermarkStyle& style, std::u16string_view text);

}  // namespace zel::pivra::marking
