// The CIDs of characters in the five CJK character collections that fonts without a program may name (ISO
// 32000-1, 9.7.3 and 9.7.5.2): Adobe-Japan1, -Japan2, -Korea1, -GB1 and -CNS1. The tables are part of the library
// and are only read, so any number of threads may use them at once.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "marking/fonts/FontKinds.h"

namespace zel::pivra::marking {

// The CID of one UTF-16 code unit: its vertical form in vertical writing where the collection has one, else its
// horizontal CID, else the collection's exclamation mark (CID 0 in Japan2, which has none). Each unit is looked up
// by itself; surrogates are not combined. Kinds outside the collections give the unit itself.
std::uint16_t AdobeCid(FontKind kind, char16_t unit, WritingMode mode);

// Whether every unit of the text has a CID in the collection; true for the empty text, false for a kind that is
// no collection.
bool IsTextCoveredByAdobeCMap(FontKind kind, std::u16string_view text, WritingMode mode);

// Replaces each unit by its CID; a kind that is no collection leaves the text as it is.
void ConvertTextToAdobeCIDs(FontKind kind, std::span<char16_t> text, WritingMode mode);

// The CIDSystemInfo texts of the collection: "Identity" and "0" for other kinds.
std::string_view GetAdobeCMapOrdering(FontKind kind);
std::string_view GetAdobeCMapSupplement(FontKind kind);

}  // namespace zel::pivra::marking
