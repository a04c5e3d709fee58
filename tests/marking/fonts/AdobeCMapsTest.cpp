/*
 * Checks the mapping from UTF-16 units to the CIDs of Adobe's CJK character collections. One table
 * of rows covers single units in both writing modes, including repeated mappings, vertical forms
 * and units that a collection lacks. The second test covers whole texts: whether a collection has
 * all their units, their conversion in place, and the ordering and supplement that a font names.
 * Kinds that are not collections must leave text alone and give neutral answers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "marking/fonts/AdobeCMaps.h"

namespace zel::pivra::testing {
namespace {

using marking::AdobeCid;
using marking::FontKind;
using marking::WritingMode;

constexpr auto kAcross = WritingMode::kHorizontal;
constexpr auto kDown = WritingMode::kVertical;

TEST(AdobeCMaps, GiveTheCollectionsCids) {
  // One lookup and the CID expected from it. The mode matters only for units that have a vertical
  // form.
  struct Row {
    FontKind kind;
    char16_t unit;
    WritingMode mode;
    std::uint16_t cid;
  };
  // The same unit has a different CID in each collection, so U+4E00 is tried in four of them. The
  // last row shows that kJapan2 gives 0 for a unit it lacks, where kGB1 gives 2.
  const std::vector<Row> rows = {
      {FontKind::kJapan1, u' ', kAcross, 1},
      {FontKind::kKorea1, u'!', kAcross, 2},
      {FontKind::kGB1, u'A', kAcross, 34},
      {FontKind::kCNS1, u'A', kAcross, 34},
      {FontKind::kJapan1, 0x3000, kAcross, 633},
      {FontKind::kKorea1, 0x3000, kAcross, 101},
      {FontKind::kGB1, 0x3000, kAcross, 96},
      {FontKind::kCNS1, 0x3000, kAcross, 99},
      {FontKind::kJapan1, 0x4E00, kAcross, 1200},
      {FontKind::kKorea1, 0x4E00, kAcross, 6460},
      {FontKind::kGB1, 0x4E00, kAcross, 4162},
      {FontKind::kCNS1, 0x4E00, kAcross, 595},
      {FontKind::kKorea1, 0xAC00, kAcross, 1086},
      {FontKind::kJapan2, u'~', kAcross, 9},
      // Where a CMap maps a unit twice, the first mapping counts.
      {FontKind::kJapan1, 0xFA10, kAcross, 7746},
      {FontKind::kJapan1, 0x6801, kAcross, 8494},
      {FontKind::kJapan1, 0x7626, kAcross, 7725},
      {FontKind::kJapan1, 0xF9DC, kAcross, 8686},
      {FontKind::kJapan1, 0xFA11, kAcross, 8443},
      {FontKind::kCNS1, 0x51E2, kAcross, 16466},
      // Vertical forms, and the horizontal CID where there is none.
      {FontKind::kKorea1, 0x3001, kAcross, 102},
      {FontKind::kKorea1, 0x3001, kDown, 8056},
      {FontKind::kKorea1, u'A', kDown, 34},
      {FontKind::kJapan1, 0x30FC, kDown, 7891},
      {FontKind::kJapan1, 0x3001, kDown, 7887},  // the ideographic comma of vertical writing, at the top right
      {FontKind::kGB1, 0xFFE3, kDown, 7711},
      {FontKind::kCNS1, 0xFE4F, kDown, 13745},
      // A unit the collection lacks becomes its exclamation mark.
      {FontKind::kGB1, 0xAC00, kAcross, 2},
      {FontKind::kJapan2, u'A', kAcross, 0},
  };
  for (const auto& row : rows) {
    // The kind is printed before std::hex takes effect, so it reads as decimal and the unit as
    // hexadecimal.
    EXPECT_EQ(AdobeCid(row.kind, row.unit, row.mode), row.cid)
        << "kind " << static_cast<int>(row.kind) << " unit " << std::hex << static_cast<int>(row.unit);
  }
}

TEST(AdobeCMaps, TellCoverageAndConvertOnlyForCollections) {
  EXPECT_TRUE(marking::IsTextCoveredByAdobeCMap(FontKind::kKorea1, u"\xAC00\xB098", kAcross));
  // Hangul syllables are missing from the GB1 collection, so the same text that Korea1 covers is
  // refused here.
  EXPECT_FALSE(marking::IsTextCoveredByAdobeCMap(FontKind::kGB1, u"\xAC00\xB098", kAcross));
  // Empty text has no unit that could be missing, so it counts as covered.
  EXPECT_TRUE(marking::IsTextCoveredByAdobeCMap(FontKind::kGB1, u"", kAcross));
  std::u16string text = u"\xAC00\xB098";
  // The conversion overwrites the text: afterwards each unit holds a CID and no longer a
  // character, so the text must not be converted twice.
  marking::ConvertTextToAdobeCIDs(FontKind::kKorea1, text, kAcross);
  EXPECT_EQ(text, u"\x043E\x0561");  // 1086 and 1377
  // A kind made from the number 7 must behave like the two named kinds without a collection, so an
  // unexpected value is harmless to the text.
  for (const FontKind kind : {FontKind::kIdentity, FontKind::kWinAnsi, static_cast<FontKind>(7)}) {
    std::u16string same = u"A\x3000";
    marking::ConvertTextToAdobeCIDs(kind, same, kAcross);
    EXPECT_EQ(same, u"A\x3000");
    // Even a plain letter is not covered, because these kinds have no CMap to cover it.
    EXPECT_FALSE(marking::IsTextCoveredByAdobeCMap(kind, u"A", kAcross));
    EXPECT_EQ(marking::GetAdobeCMapOrdering(kind), "Identity");
    EXPECT_EQ(marking::GetAdobeCMapSupplement(kind), "0");
  }
  EXPECT_EQ(marking::GetAdobeCMapOrdering(FontKind::kCNS1), "CNS1");
  // Supplements are returned as text, ready to be written, and differ between collections.
  EXPECT_EQ(marking::GetAdobeCMapSupplement(FontKind::kCNS1), "3");
  EXPECT_EQ(marking::GetAdobeCMapSupplement(FontKind::kKorea1), "2");
}

}  // namespace
}  // namespace zel::pivra::testing
