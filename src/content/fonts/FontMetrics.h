// Font metrics: from a font descriptor, or built in for the 14 standard fonts (ISO 32000-1, 9.6.2.2).
#pragma once

#include <string>
#include <string_view>

#include "content/fonts/FontRecord.h"
#include "objects/ZosHandle.h"

namespace zel::pivra::tables {
struct StandardFontMetrics;
}

namespace zel::pivra::content {

// Reads a FontDescriptor. Values that are missing or of another kind read as 0; all but StemV are whole.
ZELFontMetrics LoadFontDescriptor(const objects::ZosHandle& descriptor);

// How far a phrase of the font reaches above its baseline, in thousandths of text space: the ascent or the
// cap height less the leading, else the font box's top. A font that gives neither is as tall as its size,
// one em: text without height has no area, and every test of what covers or clips it would drop it.
double GlyphAscent(const ZELFontMetrics& metrics);

// The font box, or one em square on the baseline when the box has no area.
ZELRect GlyphBox(const ZELFontMetrics& metrics);

// The metrics of a standard font by its exact name; false for any other name.
bool GetStandardFontMetrics(std::string_view name, ZELFontMetrics& metrics);

// Arial, TimesNewRoman and CourierNew and their styles under the names of the standard fonts they stand
// for; any other name is returned as it is.
std::string MapToStandardName(const std::string& name);

// The standard font's AFM metrics, or null when the name is not one of the 14.
const tables::StandardFontMetrics* StandardFontTable(std::string_view name);

}  // namespace zel::pivra::content
