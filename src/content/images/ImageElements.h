// Images drawn by a page into image elements (ISO 32000-1, 8.9): within the graphics limit and only when
// the conversion asks for them, so that the text roads decode nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/images/ImageSamples.h"
#include "content/images/InlineImage.h"
#include "content/interpreter/GraphicsState.h"
#include "objects/ZosHandle.h"

namespace zel::pivra::content {

struct PageLayoutContext;

// The attributes of an image XObject's dictionary. A colour space that cannot be read leaves none.
ImageAttributes ReadImageAttributes(const objects::ZosHandle& stream);

// The Do of an image: an element when asked for, and, inside a form, the text that the image covers hidden.
void DrawImageXObject(const objects::ZosHandle& stream, std::string_view name, const ZELGraphicsState& state,
                      PageLayoutContext& context, bool insideForm);
void InlineImageToLayout(const ZELInlineImage& image, const ZELGraphicsState& state, PageLayoutContext& context);

// The samples of an inline image through its filters; filters without a decoder leave the bytes as they are.
std::string DecodeInlineData(const ZELInlineImage& image);

}  // namespace zel::pivra::content
