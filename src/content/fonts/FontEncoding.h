// The glyph names of a simple font's codes: its encoding, a base table and the Differences over it
// (ISO 32000-1, 9.6.6).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "content/fonts/FontRecord.h"
#include "objects/ZosHandle.h"
#include "tables/Encodings.h"

namespace zel::pivra::content {

using GlyphNames = std::array<std::string, 256>;

void CopyTable(tables::BaseEncoding encoding, GlyphNames& names);
bool IsStandardName(std::string_view name);
// Differences over the names that stand in `names`; with `dingbats` the a-names stay ZapfDingbats' own.
void ApplyDifferences(const objects::ZosHandle& differences, GlyphNames& names, bool dingbats);

struct EncodingChoice {
  bool named = false;  // the font names its encoding (a name, or a dictionary's BaseEncoding)
  tables::BaseEncoding encoding = tables::BaseEncoding::kStandard;
  objects::ZosHandle differences;
};
EncodingChoice ReadEncoding(const objects::ZosHandle& font);

// The table that stands in for a font that names no encoding, guessed from its name and the producer.
tables::BaseEncoding GuessedEncoding(const FontRecord& record, int platform, bool forDifferences);

}  // namespace zel::pivra::content
