/*
 * Turns values into lines of dictionary text, each ending in a newline so that callers can join
 * them freely; an entry to be left out is an empty string.
 */
#include "marking/annotations/AnnotationLines.h"

#include "marking/Colour.h"
#include "marking/NumberText.h"
#include "marking/ObjectText.h"
#include "objects/ZosSink.h"
#include "processor/core/LineBreaks.h"

namespace zel::pivra::marking {

// The subtype is written as a name without escaping, so callers pass plain names such as Square.
std::string AnnotationHead(std::string_view subtype, const processor::CZDOCRect& rect) {
  return "/Type /Annot\n/Subtype /" + std::string(subtype) + "\n/Rect [" + FormatReal(rect.left) + " " +
         FormatReal(rect.bottom) + " " + FormatReal(rect.right) + " " + FormatReal(rect.top) + "]\n";
}

std::string ColourLine(std::string_view key, std::uint32_t colour) {
  const auto components = ColourFromValue(colour);
  if (!components) return {};
  return "/" + std::string(key) + " [" + ColourOperands(*components) + "]\n";
}

std::string TextLine(std::string_view key, std::u16string_view text, WhenEmpty empty) {
  if (text.empty() && empty == WhenEmpty::kLeaveOut) return {};
  return "/" + std::string(key) + " " + Utf16TextString(text) + "\n";
}

std::u16string NormalizedContents(std::u16string_view contents) {
  // NormalizeLineBreaks works in place, so the view is copied first.
  std::u16string text(contents);
  processor::NormalizeLineBreaks(text);
  return text;
}

}  // namespace zel::pivra::marking
