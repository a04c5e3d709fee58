// The lines that the annotation dictionaries share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "processor/core/CZDOCRect.h"

namespace zel::pivra::marking {

// "/Type /Annot", the subtype and the rectangle, lower-left and upper-right corner.
std::string AnnotationHead(std::string_view subtype, const processor::CZDOCRect& rect);
// "/C [r g b]" (or another key), nothing when the colour is none.
std::string ColourLine(std::string_view key, std::uint32_t colour);
// "/Key <text>" as a UTF-16 text string; nothing for an empty text unless it is always written.
enum class WhenEmpty { kLeaveOut, kWrite };
std::string TextLine(std::string_view key, std::u16string_view text, WhenEmpty empty = WhenEmpty::kLeaveOut);
// The contents with every line break as one CR.
std::u16string NormalizedContents(std::u16string_view contents);

}  // namespace zel::pivra::marking
