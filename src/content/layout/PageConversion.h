// One page into its layout: boxes and rotation, the content run, and the passes that clean the phrases.
#pragma once

#include <cstdint>
#include <optional>

#include "content/graphics/SpatialGrid.h"
#include "content/interpreter/Matrix.h"
#include "content/layout/LayoutModel.h"
#include "content/layout/PhraseMerging.h"
#include "objects/ZosHandle.h"

namespace zel::pivra::content {

class FontCache;

// Fills page (emptied first) and list, the page's phrases in order, from the page dictionary. Returns 0, or
// result bits: 2 when the content could not be interpreted (what was laid out before stays), 1 when text
// in a font of an unhandled kind was not shown. Errors of the object layer pass to the caller. A caller that
// converts page after page hands in a grid to reuse, which keeps its zones' memory from one page to the next.
std::uint32_t ConvertPageLayout(const objects::ZosHandle& pageDict, CZDOCPage& page, PhraseList& list, FontCache& fonts,
                                std::uint32_t options, int maxGraphics, CSpatialMap* grid = nullptr);

// The content of a page: its streams joined, each followed by a space. Throws ZELPage::InvalidPage for
// contents that are neither a stream nor an array of streams.
std::string PageContent(const objects::ZosHandle& pageDict);

// The media box, inherited, and the crop box cut to it, empty where the two do not meet; both normalised, since
// a box may be given by any two opposite corners.
struct PageBoxes {
  CZDOCRect media;
  CZDOCRect crop;
};
PageBoxes ReadPageBoxes(const objects::ZosHandle& pageDict);

// The matrix that shows a page turned by `rotate` degrees (counted modulo 360), over a box of that width and
// height; none for a page that is not turned.
std::optional<ZELMatrix> PageRotationMatrix(int rotate, double width, double height);

}  // namespace zel::pivra::content
