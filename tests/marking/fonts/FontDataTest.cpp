/*
 * Checks what is read from a font's 'name' and 'OS/2' tables, using fonts that consist of just the
 * one table under test. Helpers build the table bytes, TableFont serves them, and the reading
 * functions must pick the right field or give an empty answer when the table is missing or cut
 * short. Two further tests cover subset tags and the double-byte characters of CJK character sets.
 */
#include <gtest/gtest.h>

#include "marking/fonts/FontData.h"
#include "marking/fonts/FontFiles.h"
#include "marking/fonts/SubsetTag.h"

namespace zel::pivra::testing {
namespace {

// One record of the 'name' table. The identifier defaults to 6, the PostScript name, so that only
// tests of other names need to give one.
struct Name {
  std::uint16_t platform, encoding, language;
  std::string bytes;
  std::uint16_t id = 6;
};

// Big-endian UTF-16 made by putting a zero byte before each character, so the input must be ASCII.
std::string Utf16(std::string_view ascii) {
  std::string bytes;
  for (const char c : ascii) bytes += std::string{'\0', c};
  return bytes;
}

// A 'name' table of format 1, whose language-tag records lie between the name records and the strings.
std::string NameTable(const std::vector<Name>& names) {
  std::string records, storage;
  // String offsets count from the start of the storage, so each record takes the storage's size
  // before its own bytes are appended.
  for (const auto& name : names) {
    records += U16(name.platform) + U16(name.encoding) + U16(name.language) + U16(name.id) +
               U16(static_cast<std::uint32_t>(name.bytes.size())) + U16(static_cast<std::uint32_t>(storage.size()));
    storage += name.bytes;
  }
  const std::string tags = U16(1) + U16(0) + U16(0);
  // With one name the strings begin at 6 + 12 + 6 = 24. A reader that worked the start out from
  // the name records alone would look at 18, among the language tags, so the header's offset must
  // be used.
  const auto offset = static_cast<std::uint32_t>(6 + records.size() + tags.size());
  return U16(1) + U16(static_cast<std::uint32_t>(names.size())) + U16(offset) + records + tags + storage;
}

std::string PostScriptName(const std::vector<Name>& names) {
  TableFont font;
  font.Add("name", NameTable(names));
  return marking::GetFontPostScriptName(font);
}

TEST(FontData, ReadsThePostScriptNameAtTheStringsOfTheTable) {
  EXPECT_EQ(PostScriptName({{1, 0, 0, "Foo Bar"}}), "FooBar");
  EXPECT_EQ(PostScriptName({{3, 1, 0x409, Utf16("A(b)")}}), "Ab");
  // The Windows name wins although the Macintosh one comes first in the table.
  EXPECT_EQ(PostScriptName({{1, 0, 0, "MacName"}, {3, 1, 0x409, Utf16("WinName")}}), "WinName");
  EXPECT_EQ(PostScriptName({{3, 1, 0x409, std::string("\x4E\x00\x00Z", 4)}, {1, 0, 0, "Mac"}}), "Mac")
      << "no ASCII in the first";
  // The Windows record is name 1, and the Macintosh one has language 1 instead of 0, so neither is
  // taken.
  EXPECT_EQ(PostScriptName({{3, 1, 0x409, Utf16("Family"), 1}, {1, 0, 1, "Other"}}), "") << "no name 6";
  EXPECT_EQ(PostScriptName({}), "");
  TableFont cut;
  // Twenty bytes keep the record whole but end before the strings at 24, so the name lies outside
  // the table and must come back empty.
  cut.Add("name", NameTable({{1, 0, 0, "Whole"}}).substr(0, 20));
  EXPECT_EQ(marking::GetFontPostScriptName(cut), "");
}

TEST(FontData, ReadsTheEmbeddingBitsOfOs2) {
  const auto rights = [](std::uint16_t version, std::uint16_t type) {
    TableFont font;
    // The type field sits at byte 8, after the version and six other bytes. The filler brings the
    // table to 42 bytes.
    font.Add("OS/2", U16(version) + std::string(6, '\0') + U16(type) + std::string(32, '\0'));
    return marking::GetEmbeddingRights(font);
  };
  // Before version 3 only the low four bits count, so 0x0208 is read as 0x0008. Version 4 keeps
  // the higher bits.
  EXPECT_EQ(rights(2, 0x0208), 0x0008);
  EXPECT_EQ(rights(4, 0x0208), 0x0208);
  EXPECT_EQ(marking::GetEmbeddingRights(TableFont()), 0);
  EXPECT_FALSE(marking::IsEmbeddable(0x0002));
  EXPECT_FALSE(marking::IsEmbeddable(0x0200));
  EXPECT_TRUE(marking::IsEmbeddable(0x0008));
  EXPECT_FALSE(marking::IsSubsettable(0x0100));
  EXPECT_TRUE(marking::IsSubsettable(0x0008));
}

TEST(FontData, ReadsTheFamilyBytesOnlyFromAWholeHeader) {
  TableFont font;
  std::string os2(42, '\0');
  // Bytes 30 to 41 are the family class and the ten PANOSE bytes. Distinct values from 1 to 12
  // would expose a shifted or swapped read.
  for (int i = 0; i < 12; ++i) os2[30 + i] = static_cast<char>(i + 1);
  font.Add("OS/2", os2);
  EXPECT_EQ(marking::ReadFamilyBytes(font), (marking::FamilyBytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  // Adding the tag again replaces the bytes that Table returns. One byte short, the read gives
  // nothing instead of a partly filled result.
  font.Add("OS/2", os2.substr(0, 41));
  EXPECT_FALSE(marking::ReadFamilyBytes(font));
}

TEST(FontData, MakesSubsetTagsFromTheWritersTag) {
  // The last letter moves on by the number: B is 1, and 1 + 15 = 16 is Q.
  EXPECT_EQ(marking::MakeSubsetTag("AAAAAB", 15), "AAAAAQ");
  // The carry runs through all six letters. Plain wrapping would end in O, 14, but the expected
  // tag is one further on and ends in P, 15.
  EXPECT_EQ(marking::MakeSubsetTag("ZZZZZZ", 15), "AAAAAP");
  EXPECT_EQ(marking::MakeSubsetTag("ABCDEF", 0), "ABCDEF");
  const std::string tag = marking::NewSubsetTag();
  ASSERT_EQ(tag.size(), 6u);
  for (const char letter : tag) EXPECT_TRUE(letter >= 'A' && letter <= 'Z') << tag;
}

TEST(FontData, KnowsTheDoubleByteCharactersOfCjkSets) {
  EXPECT_EQ(marking::CharsetToCodePage(128), 932u);
  EXPECT_EQ(marking::CharsetToCodePage(130), 949u);
  // Zero means that the character set has no CJK code page, and then no character counts as
  // double-byte, as the last check shows.
  EXPECT_EQ(marking::CharsetToCodePage(0), 0u);
  EXPECT_TRUE(marking::IsDoubleByteCharacter(0x3042, 128));
  EXPECT_FALSE(marking::IsDoubleByteCharacter(u'A', 128));
  EXPECT_FALSE(marking::IsDoubleByteCharacter(0x3042, 0));
}

}  // namespace
}  // namespace zel::pivra::testing
