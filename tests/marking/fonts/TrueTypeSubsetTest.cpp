/*
 * Builds small TrueType fonts in memory and compares the subset's tables with bytes worked out by
 * hand. A subset is created from a font's tables, given the glyphs to keep, finished and written;
 * Write without Finish keeps all outlines. Dropped glyphs lose their outlines but not their
 * places, so text that was encoded with the original indices still works. Other tests cover fonts
 * and glyphs that must be refused, and a round trip through an installed font.
 */
#include <gtest/gtest.h>

#include "marking/fonts/FontFiles.h"
#include "marking/fonts/TrueTypeSubset.h"
#include "platform/InstalledFont.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::testing {
namespace {

using marking::TrueTypeSubset;

// A simple glyph of the size: one contour, a bounding box, then filler.
std::string SimpleGlyph(std::size_t size, char fill) {
  // The header takes ten bytes, so the size must be at least 10. It must also be even, because the
  // short 'loca' format stores halved offsets.
  return U16(1) + std::string(8, '\0') + std::string(size - 10, fill);
}

// A composite of the two glyphs: the first with word arguments, the second with byte arguments and a scale.
std::string CompositeGlyph(std::uint16_t first, std::uint16_t second) {
  // Flags 0x0021 mean word arguments and another part to follow; 0x0008 means byte arguments, a
  // scale and no further part. The scale 0x4000 is 1.0. The whole glyph takes 26 bytes, and a
  // reader that mistook the length of the first record would miss the second part.
  return U16(0xFFFF) + std::string(8, '\0') + U16(0x0021) + U16(first) + U32(0) + U16(0x0008) + U16(second) + U16(0) +
         U16(0x4000);
}

// The outlines of a font, from which both the 'glyf' table and its matching 'loca' are made.
struct Glyphs {
  std::vector<std::string> data;
  std::string Glyf() const {
    std::string all;
    for (const auto& glyph : data) all += glyph;
    return all;
  }
  std::string ShortLoca() const {
    // There is one entry more than there are glyphs, so that the last glyph has an end. For the
    // six glyphs below the entries are 0, 150, 170, 230, 243, 253 and 261.
    std::string loca = U16(0);
    std::size_t offset = 0;
    for (const auto& glyph : data) loca += U16(static_cast<std::uint32_t>((offset += glyph.size()) / 2));
    return loca;
  }
};

// Six glyphs: .notdef of 300 bytes, an unused one, "B" of 120 bytes, "A" made of glyphs 4 and 5.
Glyphs SixGlyphs() {
  return {{SimpleGlyph(300, 'n'), SimpleGlyph(40, 'u'), SimpleGlyph(120, 'B'), CompositeGlyph(4, 5),
           SimpleGlyph(20, 'x'), SimpleGlyph(16, 'y')}};
}

std::string Head(std::uint32_t version = 0x00010000, std::uint16_t locaFormat = 0) {
  // The table is 54 bytes long, with the format of 'loca' at byte 50: 0 for halved 16-bit offsets.
  return U32(version) + std::string(46, '\0') + U16(locaFormat) + U16(0);
}
// Version 0.5 has no fields after the glyph count, so six bytes make a whole table.
std::string Maxp(std::uint16_t glyphs, std::uint32_t version = 0x00005000) { return U32(version) + U16(glyphs); }
std::string Os2(std::uint16_t version) { return U16(version) + std::string(84, '\0'); }

// Holds more tables than a subset needs, so that a test can see which ones go. The five bytes of
// 'cvt ' make padding necessary, and the filler letters show whether a table was copied unchanged.
TableFont MakeFont(const Glyphs& glyphs) {
  TableFont font;
  font.Add("DSIG", std::string(8, 's'));
  font.Add("OS/2", Os2(1));
  font.Add("cmap", std::string(20, 'c'));
  font.Add("cvt ", "12345");
  font.Add("glyf", glyphs.Glyf());
  font.Add("head", Head());
  font.Add("hmtx", std::string(24, 'm'));
  font.Add("kern", std::string(8, 'k'));
  font.Add("loca", glyphs.ShortLoca());
  font.Add("maxp", Maxp(static_cast<std::uint16_t>(glyphs.data.size())));
  font.Add("name", std::string(8, 'N'));
  font.Add("post", std::string(32, 'p'));
  font.Add("vhea", std::string(36, 'v'));
  return font;
}

struct Record {
  std::string tag;
  std::uint32_t checksum, offset, length;
};

// Reads the table directory back from written bytes: a count at byte 4, then from byte 12 one
// record of 16 bytes for each table.
std::vector<Record> Directory(const std::string& sfnt) {
  std::vector<Record> records;
  const std::size_t count = (static_cast<std::uint8_t>(sfnt[4]) << 8) | static_cast<std::uint8_t>(sfnt[5]);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = 12 + 16 * i;
    records.push_back({sfnt.substr(at, 4), ReadU32(sfnt, at + 4), ReadU32(sfnt, at + 8), ReadU32(sfnt, at + 12)});
  }
  return records;
}

std::string TableOf(const std::string& sfnt, std::string_view tag) {
  for (const auto& record : Directory(sfnt)) {
    if (record.tag == tag) return sfnt.substr(record.offset, record.length);
  }
  // Not an empty string, so that a missing table can be told from an empty one.
  return "(none)";
}

TEST(TrueTypeSubset, KeepsTheTablesReadersNeedAndEveryGlyphIndex) {
  const auto subset = TrueTypeSubset::Create(MakeFont(SixGlyphs()));
  ASSERT_TRUE(subset);
  EXPECT_TRUE(subset->AddGlyph(2));
  // Glyph 3 is a composite, so adding it must bring in glyphs 4 and 5, which the test does not add
  // itself.
  EXPECT_TRUE(subset->AddGlyph(3));
  subset->Finish();
  const std::string sfnt = subset->Write();

  std::vector<std::string> tags;
  for (const auto& record : Directory(sfnt)) tags.push_back(record.tag);
  EXPECT_EQ(tags, (std::vector<std::string>{"OS/2", "cmap", "cvt ", "glyf", "head", "hmtx", "loca", "maxp", "post"}));
  // Nine tables: searchRange 128, entrySelector 3, rangeShift 16.
  EXPECT_EQ(sfnt.substr(4, 8), U16(9) + U16(128) + U16(3) + U16(16));

  // .notdef, "B", and "A" with both its parts stay; glyph 1 keeps its index with no outline.
  EXPECT_EQ(TableOf(sfnt, "loca"), U16(0) + U16(150) + U16(150) + U16(210) + U16(223) + U16(233) + U16(241));
  const Glyphs six = SixGlyphs();
  EXPECT_EQ(TableOf(sfnt, "glyf"), six.data[0] + six.data[2] + six.data[3] + six.data[4] + six.data[5]);
  EXPECT_EQ(TableOf(sfnt, "hmtx"), std::string(24, 'm'));

  // Every table starts on four bytes and its checksum counts the padding zeros: "12345" has three.
  const auto records = Directory(sfnt);
  // Each table is compared with the start of the next one, so the loop stops before the last
  // record.
  for (std::size_t i = 0; i + 1 < records.size(); ++i) {
    EXPECT_EQ(records[i + 1].offset, records[i].offset + ((records[i].length + 3) & ~3u)) << records[i].tag;
    EXPECT_EQ(records[i].checksum, marking::TableChecksum(sfnt.substr(records[i].offset, records[i].length)));
  }
  // The third record is 'cvt '. Its length stays 5 in the directory, and only the next table's
  // offset shows the padding to 8.
  EXPECT_EQ(records[2].length, 5u);
  EXPECT_EQ(records[2].checksum, 0x31323334u + 0x35000000u);
  EXPECT_EQ(sfnt.substr(records[2].offset + 5, 3), std::string(3, '\0'));
}

TEST(TrueTypeSubset, KeepsThePartsOfACompositeNotdef) {
  const Glyphs glyphs{{CompositeGlyph(2, 3), SimpleGlyph(40, 'u'), SimpleGlyph(20, 'x'), SimpleGlyph(16, 'y')}};
  const auto subset = TrueTypeSubset::Create(MakeFont(glyphs));
  ASSERT_TRUE(subset);
  // No glyph was added, yet glyph 0 is kept, and with it the parts it is made of. Only glyph 1
  // loses its outline.
  subset->Finish();
  EXPECT_EQ(TableOf(subset->Write(), "glyf"), glyphs.data[0] + glyphs.data[2] + glyphs.data[3]);
}

TEST(TrueTypeSubset, WritesTheWholeFontUnlessFinished) {
  const Glyphs six = SixGlyphs();
  const auto subset = TrueTypeSubset::Create(MakeFont(six));
  ASSERT_TRUE(subset);
  EXPECT_TRUE(subset->AddGlyph(2));
  // AddGlyph alone removes nothing, so the outlines are the same bytes as in the source.
  EXPECT_EQ(TableOf(subset->Write(), "glyf"), six.Glyf());
}

TEST(TrueTypeSubset, DropsCmapAndPostForCidFontsAndCmapBesideAnOldOs2) {
  const auto subset = TrueTypeSubset::Create(MakeFont(SixGlyphs()));
  subset->DropCmapAndPost();
  const std::string sfnt = subset->Write();
  EXPECT_EQ(TableOf(sfnt, "cmap"), "(none)");
  EXPECT_EQ(TableOf(sfnt, "post"), "(none)");

  TableFont old = MakeFont(SixGlyphs());
  // Version 0 of OS/2 is enough to leave 'cmap' out, without any call to DropCmapAndPost, while
  // 'post' stays.
  old.Add("OS/2", Os2(0));
  old.Add("post", std::string(40, 'p'));
  const std::string kept = TrueTypeSubset::Create(old)->Write();
  EXPECT_EQ(TableOf(kept, "cmap"), "(none)");
  EXPECT_NE(TableOf(kept, "post"), "(none)");
}

TEST(TrueTypeSubset, RefusesFontsItCannotRead) {
  const Glyphs six = SixGlyphs();
  // A font that is sound except for one change. The version is a field of its own because a
  // TableFont takes it at construction.
  struct Case {
    const char* what;
    std::function<void(TableFont&)> spoil;
    std::uint32_t version = 0x00010000;
  };
  // Six glyphs need seven 'loca' entries, so two are too few. Writing 1 over bytes 4 and 5 makes
  // the third entry smaller than the second, 150. Cutting 'glyf' to 400 bytes leaves it short of
  // the 522 that the last entry points to.
  const std::vector<Case> cases = {
      {"outlines in CFF", [](TableFont&) {}, 0x4F54544F},
      {"head of another version", [](TableFont& font) { font.Add("head", Head(0x00020000)); }},
      {"loca of a third format", [](TableFont& font) { font.Add("head", Head(0x00010000, 2)); }},
      {"maxp of another version", [](TableFont& font) { font.Add("maxp", Maxp(6, 0x00020000)); }},
      {"loca too short", [](TableFont& font) { font.Add("loca", U16(0) + U16(10)); }},
      {"loca decreasing", [&](TableFont& font) { font.Add("loca", six.ShortLoca().replace(4, 2, U16(1))); }},
      {"loca beyond glyf", [&](TableFont& font) { font.Add("glyf", six.Glyf().substr(0, 400)); }},
      {"no glyf", [](TableFont& font) { font.Add("glyf", ""); }},
  };
  for (const auto& c : cases) {
    TableFont font = MakeFont(six);
    // The tables are copied into a new font because the version cannot be changed later. Spoiling
    // comes after the copy, so that the changed table is the one returned.
    TableFont spoiled(c.version);
    for (const auto& record : font.TableRecords()) {
      std::string tag(4, ' ');
      // Turns the number back into its four characters, highest byte first, with shifts of 24, 16,
      // 8 and 0.
      for (int i = 0; i < 4; ++i) tag[i] = static_cast<char>(record.tag >> (24 - 8 * i));
      spoiled.Add(tag, font.Table(record.tag));
    }
    c.spoil(spoiled);
    EXPECT_FALSE(TrueTypeSubset::Create(spoiled)) << c.what;
  }
}

TEST(TrueTypeSubset, RefusesGlyphsOutsideTheFontOrCutShort) {
  Glyphs glyphs = SixGlyphs();
  glyphs.data[1] = CompositeGlyph(9, 5);                // a part beyond the font
  // Fourteen bytes end after the first part's glyph index, before its arguments.
  glyphs.data[2] = CompositeGlyph(5, 5).substr(0, 14);  // records cut short
  glyphs.data[4] = CompositeGlyph(3, 4);                // a cycle through glyph 3
  // Creation succeeds in spite of these glyphs, as parts are only followed once a glyph is added.
  // Each check below makes its own subset, so a refusal cannot affect the next one.
  const TableFont font = MakeFont(glyphs);
  // Indices run from 0 to 5, so 6 is the first one outside.
  EXPECT_FALSE(TrueTypeSubset::Create(font)->AddGlyph(6));
  EXPECT_FALSE(TrueTypeSubset::Create(font)->AddGlyph(1));
  EXPECT_FALSE(TrueTypeSubset::Create(font)->AddGlyph(2));
  // Glyph 4 names glyph 3 and itself, and glyph 3 names glyph 4 again. A glyph that was already
  // taken must not be followed a second time, or this call would not return.
  EXPECT_TRUE(TrueTypeSubset::Create(font)->AddGlyph(4)) << "a cycle ends";
}

TEST(TrueTypeSubset, ASubsetOfAnInstalledFontIsAFontWithAllItsGlyphIndices) {
  REQUIRE_FONT(kDejaVuSans);
  const auto face = platform::InstalledFont::Open({kDejaVuSans, 0});
  ASSERT_TRUE(face);
  const auto subset = TrueTypeSubset::Create(*face);
  ASSERT_TRUE(subset);
  // The loop also visits the zero that ends the literal, so the glyph given for that character is
  // added too.
  for (const char32_t character : U"AB\u00c5\u0416") EXPECT_TRUE(subset->AddGlyph(face->GlyphIndex(character)));
  subset->Finish();
  const std::string program = subset->Write();
  // The size shows that outlines were really dropped, since the glyph count checked below does not
  // change.
  EXPECT_LT(program.size(), ReadFile(kDejaVuSans).size() / 4);

  const ScratchFolder folder;
  const std::string path = folder / "subset.ttf";
  WriteFile(path, program);
  const auto reread = platform::InstalledFont::Open({path, 0});
  ASSERT_TRUE(reread);
  EXPECT_EQ(reread->GlyphCount(), face->GlyphCount());
  // The character map was kept because DropCmapAndPost was not called, so characters can still be
  // looked up in the subset.
  EXPECT_EQ(reread->GlyphIndex(U'\u0416'), face->GlyphIndex(U'\u0416'));
  EXPECT_EQ(reread->Advance(face->GlyphIndex(U'A')), face->Advance(face->GlyphIndex(U'A')));
}

}  // namespace
}  // namespace zel::pivra::testing
