// What the tables of an installed font tell about embedding it: its licence bits, its family class and PANOSE
// bytes, and its PostScript name.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/FontTables.h"

namespace zel::pivra::marking {

// The Windows code page of a CJK character set: 932, 936, 949 or 950; 0 for any other set.
unsigned CharsetToCodePage(std::uint8_t charset);
// Whether the character takes two bytes in the character set's code page.
bool IsDoubleByteCharacter(char16_t character, std::uint8_t charset);

// The embedding bits of fsType in 'OS/2': 0x000E, and 0x0300 from version 3 on; 0 (installable) without the table.
std::uint16_t GetEmbeddingRights(const platform::FontTables& font);
// Not under a restricted licence (2) and not for bitmaps only (0x0200).
bool IsEmbeddable(std::uint16_t rights);
// Not marked "no subsetting" (0x0100).
bool IsSubsettable(std::uint16_t rights);

// sFamilyClass and the ten PANOSE bytes, as 'OS/2' holds them; none when the table is shorter.
using FamilyBytes = std::array<std::uint8_t, 12>;
std::optional<FamilyBytes> ReadFamilyBytes(const platform::FontTables& font);

// The PostScript name from the 'name' table, Windows' Unicode name first, else the Macintosh one, with every byte
// that a PDF name or a PostScript name may not hold removed; empty when the table has none.
std::string GetFontPostScriptName(const platform::FontTables& font);

}  // namespace zel::pivra::marking
