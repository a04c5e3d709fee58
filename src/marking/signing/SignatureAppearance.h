// The appearance of a visible signature: form XObjects in layers that signature-aware viewers know, a
// blank layer, a status layer that a viewer may replace by its own mark, the signature's picture and a top
// layer; and the three status forms that the form's default resources publish as "DSx" (invalid: a red
// cross), "DSy" (unknown: a yellow question mark) and "DSz" (blank). Each writer returns its object's number.
#pragma once

#include <cstdint>

#include "marking/drawing/DisplayedPage.h"
#include "processor/writing/CObjectsWriter.h"

namespace zel::pivra::marking {

std::uint32_t WriteBlankSignatureAppearance(processor::CObjectsWriter& writer);
std::uint32_t WriteUnknownSignatureAppearance(processor::CObjectsWriter& writer);
std::uint32_t WriteInvalidSignatureAppearance(processor::CObjectsWriter& writer);

// The signature's size in points on the page as displayed.
struct SignatureSize {
  double width = 0;
  double height = 0;
};

// The picture (image XObject `image`) filling the signature.
std::uint32_t WriteSignatureImageForm(processor::CObjectsWriter& writer, std::uint32_t image, SignatureSize size);
// The layers: blank, question mark, picture, blank.
std::uint32_t WriteSignatureLayerAppearance(processor::CObjectsWriter& writer, SignatureSize size, std::uint32_t blank,
                                            std::uint32_t unknown, std::uint32_t picture);
// The widget's normal appearance, turned by `upright` (the page's display turn undone) so that it stands
// upright on the page as displayed, like a stamp.
std::uint32_t WriteSignatureFrameAppearance(processor::CObjectsWriter& writer, SignatureSize size,
                                            const Matrix& upright, std::uint32_t layers);

}  // namespace zel::pivra::marking
