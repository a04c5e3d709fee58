// One page into its layout: boxes and rotation, the content run, and the passes that clean the phrases.
#pragma once

#include <cstdint>

#include "content/layout/LayoutModel.h"
#include "content/layout/PhraseMerging.h"
#include "objects/ZosHandle.h"

namespace zel::pivra::content {

class FontCache;

// Fills page (emptied first) and list, the page's phrases in order, from the page dictionary. Returns 0, or
// result bits: 2 when the content could not be interpreted (what was laid out before stays), 1 when text
// in a font of an unhandled kind was not shown. Errors of the object layer pass to the caller.
std::uint32_t ConvertPageLayout(const objects::ZosHandle& pageDict, CZDOCPage& page, PhraseList& list, FontCache& fonts,
                                std::uint32_t options, int maxGraphics);

// The content of a page: its streams joined, each followed by a space.
std::string PageContent(const objects::ZosHandle& pageDict);

}  // namespace zel::pivra::content
