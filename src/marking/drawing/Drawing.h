// The operations that draw on pages: a line of text in a standard font, and a picture.
#pragma once

#include <pivra/PDFProcessor.h>

#include <cstdint>
#include <string>

#include "marking/MarkingFrame.h"

namespace zel::pivra::marking {

struct PageTextStyle {
  double fontSize = 12;
  processor::prcDefaultFont font = processor::prcDefaultFont::kHelvetica;
  std::uint32_t colour = 0xFF000000u;  // none draws black
};

// One line of text on every page of the range, its box's top-left corner at (x, y) on the displayed page,
// reading upright there; "%p" and "%P" become the page's number and the number of pages.
void AddTextToPages(const std::string& input, const std::string& output, PageRange range, double x, double y,
                    std::u16string_view text, const PageTextStyle& style);

struct StampPlacement {
  processor::prnStampHPosition horizontal = processor::prnStampHPosition::kLeft;
  processor::prnStampVPosition vertical = processor::prnStampVPosition::kTop;
  double horizontalOffset = 0;  // inches
  double verticalOffset = 0;    // inches
  std::int32_t percent = 100;   // of the picture's size at 96 pixels an inch
};

// The rectangle of a picture of `pixelsWide` x `pixelsHigh` on a displayed page of the size, in its
// coordinates (origin at the lower-left corner): made smaller to fit the page, never larger.
struct PlacedRect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};
PlacedRect ComputeScaledRect(const StampPlacement& placement, double pageWidth, double pageHeight,
                             std::int32_t pixelsWide, std::int32_t pixelsHigh);

enum class StampPages { kAll, kFirstOnly };

// A BMP or JPEG picture on every page, or on the first only, standing upright on the displayed page, over or
// under the page's content. Raises -3 for a picture that is neither or cannot be read.
void AddStampPages(const std::string& input, const std::string& output, const std::string& picture, StampPages pages,
                   const StampPlacement& placement, processor::prnStampZOrder order);

}  // namespace zel::pivra::marking
