// The PDF objects that the fonts of installed faces share (ISO 32000-1, 9.8, 9.9, 9.10.3).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "marking/fonts/FontData.h"
#include "marking/fonts/FontKinds.h"
#include "marking/fonts/TrueTypeSubset.h"
#include "platform/InstalledFont.h"
#include "processor/writing/CObjectsWriter.h"

namespace zel::pivra::marking {

// A name object, "/" and the name with its delimiters and other bytes escaped.
std::string NameObject(std::string_view name);

// The glyph (or CID) and width of each character a CID-keyed font has recorded, by character.
struct CidEntry {
  std::uint16_t cid = 0;
  std::int32_t width = 0;
};
using CidEntries = std::map<char16_t, CidEntry>;

// The program of the subset: cut down to the glyphs when the mode subsets and every glyph could be added,
// whole otherwise.
std::string FontProgram(TrueTypeSubset& program, EmbedMode mode, const std::vector<std::uint16_t>& glyphs);
// A FontFile2 stream holding the program, unfiltered.
std::uint32_t WriteFontFile2(processor::CObjectsWriter& writer, std::string_view program);

struct DescriptorFacts {
  const platform::FontMetrics* metrics = nullptr;
  FontStyle style;
  std::uint32_t fontFile = 0;              // 0: no program
  std::optional<FamilyBytes> familyBytes;  // the Style entry's PANOSE
  std::string name;
};
std::uint32_t WriteFontDescriptor(processor::CObjectsWriter& writer, const DescriptorFacts& facts);

// The W array: one line "cid [width]" for each character, in the order of the characters.
std::uint32_t WriteCidWidths(processor::CObjectsWriter& writer, const CidEntries& entries);
// The ToUnicode CMap from each glyph to the character recorded for it.
std::uint32_t WriteToUnicode(processor::CObjectsWriter& writer, const CidEntries& entries);

// The Type0 font dictionary over its descendant; ToUnicode 0 writes none.
std::uint32_t WriteType0Font(processor::CObjectsWriter& writer, std::string_view name, FontStyle style,
                             std::uint32_t descendant, std::uint32_t toUnicode);

}  // namespace zel::pivra::marking
