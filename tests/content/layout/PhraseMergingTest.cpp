// Where the pen goes, and how the runs it leaves become phrases and lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "content/ContentFixture.h"
#include "content/fonts/FontCache.h"
#include "content/layout/PageConversion.h"
#include "content/layout/PageLayoutContext.h"
#include "objects/ZosHandle.h"
#include "support/PdfBuilder.h"

namespace zel::pivra::testing {
namespace {

using namespace content;

struct Laid {
  CZDOCPage page;
  PhraseList list;
  std::uint32_t result = 0;

  explicit Laid(const std::string& path, std::uint32_t options = kTextExtractionOptions) {
    const auto index = objects::ZosDocIndex::Open(path, "");
    FontCache fonts("", objects::ZosHandle::Info(index));
    result = ConvertPageLayout(objects::ZosHandle::Page(index, 0), page, list, fonts, options, 0);
  }
  // The phrase whose text is `text`.
  const CZDOCPhrase* Find(std::u16string_view text) const {
    for (const std::uint32_t i : list) {
      if (page.Text(page.phrases[i]) == text) return &page.phrases[i];
    }
    return nullptr;
  }
};

TEST(PenPosition, MovesAsTheStandardSays) {
  ScratchFolder folder;
  // Helvetica's A and B are 667 thousandths wide. Tc counts after the last glyph too; each TJ number once.
  struct Case {
    const char* content;
    float left;
  } cases[] = {
      {"BT /F1 10 Tf 1 Tc 100 700 Td (AB) Tj 1 0 0 rg (C) Tj ET", 100 + 2 * (6.67f + 1)},
      {"BT /F1 10 Tf 100 700 Td [(A) -1000 1000 -1000 (B)] TJ 1 0 0 rg (C) Tj ET", 100 + 2 * 6.67f + 10},
      {"BT /F1 10 Tf 100 700 Td [(AB) -2000] TJ 1 0 0 rg (C) Tj ET", 100 + 2 * 6.67f + 20},
      {"BT /F1 10 Tf 50 Tz 100 700 Td (AB) Tj 1 0 0 rg (C) Tj ET", 100 + 6.67f},
      {"BT /F1 10 Tf 2 Tw 100 700 Td (A B) Tj 1 0 0 rg (C) Tj ET", 100 + 2 * 6.67f + 2.78f + 2},
  };
  for (const Case& c : cases) {
    Laid laid(OnePageDocument(folder, c.content));
    ASSERT_EQ(laid.result, 0u) << c.content;
    const CZDOCPhrase* phrase = laid.Find(u"C");
    ASSERT_NE(phrase, nullptr) << c.content;
    EXPECT_NEAR(phrase->rect.left, c.left, 0.01) << c.content;
  }
}

TEST(PenPosition, CharacterSpacingJoinsGapsWhenAsked) {
  ScratchFolder folder;
  // After A the pen moves on by Tc (0.1 of the font size) and the kerning (0.1): a gap above a quarter of
  // Helvetica's average width, which ends the run unless the spacing counts towards the threshold.
  const std::string path = OnePageDocument(folder, "BT /F1 10 Tf 1 Tc 100 700 Td [(A) -100 (B)] TJ ET");
  const Laid apart(path);
  EXPECT_NE(apart.Find(u"A"), nullptr);
  EXPECT_EQ(apart.Find(u"AB"), nullptr);
  const Laid joined(path, kTextExtractionOptions | kSpacingJoinsGaps);
  EXPECT_NE(joined.Find(u"AB"), nullptr);
}

TEST(PenPosition, LongStringsAreNotCut) {
  ScratchFolder folder;
  const std::string word(3000, 'x');
  const std::string text = PageText(OnePageDocument(folder, "BT /F1 2 Tf 5 Tz 0 700 Td (" + word + "y) Tj ET"));
  EXPECT_EQ(text, word + "y");
}

TEST(PhraseMerging, JoinsRunsOfALine) {
  ScratchFolder folder;
  const std::string content =
      "BT /F1 12 Tf 72 700 Td (Hel) Tj (lo) Tj ET "
      "BT /F1 12 Tf 72 680 Td (two) Tj 30 0 Td (words) Tj ET "
      "BT /F1 12 Tf 72 600 Td (next) Tj ET";
  EXPECT_EQ(PageText(OnePageDocument(folder, content)), "Hello\ntwo words\nnext");
}

TEST(PhraseMerging, ComposesFractions) {
  ScratchFolder folder;
  // A raised 1, a slash and a lowered 2, close together.
  const std::string content =
      "BT /F1 12 Tf 100 700 Td (x) Tj ET BT /F1 7 Tf 110 704 Td (1) Tj ET BT /F1 12 Tf 114.2 700 Td (/) Tj ET "
      "BT /F1 7 Tf 117.6 699 Td (2) Tj ET";
  const std::string text = PageText(OnePageDocument(folder, content));
  EXPECT_NE(text.find("1/2"), std::string::npos) << text;
}

TEST(PhraseMerging, ALoweredRunAtTheEndOfTheListTakesItsNeighboursLine) {
  CZDOCPage page;
  page.fonts.resize(2);
  page.fonts[0].widthFactor = page.fonts[1].widthFactor = 0.5f;
  const auto add = [&](std::u16string_view text, CZDOCRect rect, float size, std::uint32_t font) {
    CZDOCPhrase phrase;
    phrase.rect = rect;
    phrase.size = size;
    phrase.font = font;
    page.SetText(phrase, text);
    page.phrases.push_back(phrase);
  };
  // H, and closer than H's height after it a smaller 2 set more than a fifth of that height lower.
  add(u"H", CZDOCRect(100, 712, 110, 700), 12, 0);
  add(u"2", CZDOCRect(111, 704, 115, 697), 7, 1);
  PhraseList list = {0, 1};
  MergePageLines(page, list);
  ASSERT_EQ(list.size(), 2u);
  const CZDOCPhrase& lowered = page.phrases[list[1]];
  EXPECT_EQ(lowered.flags & kLoweredRun, kLoweredRun);
  EXPECT_EQ(lowered.rect.top, 712);
  EXPECT_EQ(lowered.rect.bottom, 700);
  EXPECT_EQ(lowered.size, 12);
}

// A lowered run stands next to its neighbour on the neighbour's line: it starts less than the neighbour's
// height after its end, or set back under it, and reaches up into it.
TEST(PhraseMerging, OnlyARunBesideItsNeighbourIsLowered) {
  struct Case {
    const char* name;
    CZDOCRect run;
    bool lowered;
  } cases[] = {
      {"beside, lower", CZDOCRect(161, 704, 165, 697), true},
      {"touching, overlapping a little", CZDOCRect(159, 704, 163, 697), true},
      {"set back under its end", CZDOCRect(155, 704, 165, 697), true},
      {"far below, starting inside", CZDOCRect(120, 640, 150, 630), false},
      {"below the line, beside", CZDOCRect(161, 699, 165, 690), false},
  };
  for (const Case& c : cases) {
    CZDOCPage page;
    page.fonts.resize(2);
    page.fonts[0].widthFactor = page.fonts[1].widthFactor = 0.5f;
    CZDOCPhrase neighbour;
    neighbour.rect = CZDOCRect(100, 712, 160, 700);
    neighbour.size = 12;
    CZDOCPhrase run;
    run.rect = c.run;
    run.size = 7;
    run.font = 1;
    EXPECT_EQ(IsLoweredRun(page, run, neighbour, NeighbourSide::kBefore), c.lowered) << c.name;
    // Mirrored: the neighbour after the run.
    CZDOCPhrase after = neighbour;
    after.rect = CZDOCRect(320 - neighbour.rect.right, 712, 320 - neighbour.rect.left, 700);
    CZDOCPhrase before = run;
    before.rect = CZDOCRect(320 - c.run.right, c.run.top, 320 - c.run.left, c.run.bottom);
    EXPECT_EQ(IsLoweredRun(page, before, after, NeighbourSide::kAfter), c.lowered) << c.name << ", mirrored";
  }
}

// The TeX logo sets its E lower and a sixth of an em back under the T: the word stays on its line.
TEST(PhraseMerging, ARunSetBackUnderItsNeighbourStaysOnItsLine) {
  ScratchFolder folder;
  const std::string content = "BT /F1 24 Tf 72 700 Td [(The T) 166.7] TJ -5.2 Ts (E) Tj 0 Ts [125 (X Team)] TJ ET";
  EXPECT_EQ(PageText(OnePageDocument(folder, content)), "The TEX Team");
}

// A footer below and to the right of a line's last word keeps a line of its own.
TEST(PhraseMerging, AFarPhraseStaysOnItsOwnLine) {
  ScratchFolder folder;
  const std::string content = "BT /F1 12 Tf 72 700 Td (The lazy dog) Tj ET BT /F1 9 Tf 145 40 Td (page 1 / 14) Tj ET";
  EXPECT_EQ(PageText(OnePageDocument(folder, content)), "The lazy dog\npage 1 / 14");
}

// A space shown on its own joins the word before it, and one may begin the next word (here code 1, which the
// ToUnicode map reads as " 1"): either way the gap needs no second space.
TEST(PhraseMerging, WordsAreJoinedBySingleSpaces) {
  ScratchFolder folder;
  const std::string font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode 5 0 R >>";
  const std::string map =
      Stream("1 begincodespacerange <00> <FF> endcodespacerange 1 beginbfchar <01> <00200031> endbfchar");
  struct Case {
    const char* content;
    const char* text;
  } cases[] = {
      {"BT /F1 12 Tf 72 700 Td (Hello) Tj ( ) Tj 1 0 0 1 110 700 Tm (world) Tj ET", "Hello world"},
      {"BT /F1 12 Tf 72 700 Td (Take) Tj 1 0 0 1 110 700 Tm (\\001/2) Tj ET", "Take 1/2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PageText(OnePageDocument(folder, c.content, font, "", {map})), c.text) << c.content;
  }
}

// A line that begins with a space ends the line before it, however the two lines stand.
TEST(PhraseMerging, ALineThatBeginsWithASpaceIsALineOfItsOwn) {
  ScratchFolder folder;
  const std::string content =
      "BT /F1 12 Tf 1 0 0 1 300 700 Tm (centred x) Tj 1 0 0 1 200 670 Tm ( Washington) Tj "
      "1 0 0 1 250 640 Tm ( Tuesday) Tj ET";
  EXPECT_EQ(PageText(OnePageDocument(folder, content)), "centred x\nWashington\nTuesday");
}

// A vertical font gives each glyph a phrase, as wide as its advance though the font's box is three times as
// wide: glyphs set one by one side by side keep every letter, doubled letters and spaces included, where
// each would cover its neighbour, and stay vertical text, as their font writes it; glyphs set one below the
// other read as a column.
TEST(PhraseMerging, GlyphsOfAVerticalFontKeepTheirNeighbours) {
  ScratchFolder folder;
  const std::string font =
      "<< /Type /Font /Subtype /Type0 /BaseFont /V /Encoding /Identity-V /ToUnicode 5 0 R "
      "/DescendantFonts [6 0 R] >>";
  const std::string map = TwoByteLatinToUnicode();
  const std::string descendant =
      "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /V /DW 500 /FontDescriptor 7 0 R "
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> >>";
  const std::string descriptor =
      "<< /Type /FontDescriptor /FontName /V /Flags 4 /FontBBox [-1000 -300 2300 1100] /Ascent 1100 "
      "/Descent -300 /CapHeight 700 /ItalicAngle 0 /StemV 80 >>";
  const auto document = [&](std::string_view text, std::string_view move) {
    std::string content = "BT /F1 1 Tf 14 0 0 14 72 700 Tm";
    char code[8];
    for (const char c : text) {
      std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(c));
      content += " <" + std::string(code) + "> Tj " + std::string(move) + " TD";
    }
    return OnePageDocument(folder, content + " ET", font, "", {map, descendant, descriptor});
  };
  const Laid row(document("Hello world", "0.52 0"));
  std::u16string kept;
  for (const std::uint32_t i : row.list) {
    kept += row.page.Text(row.page.phrases[i]);
    EXPECT_TRUE(row.page.phrases[i].IsVertical());
  }
  EXPECT_EQ(Utf8(kept), "Hello world");
  EXPECT_EQ(PageText(document("Hello", "0 -1")), "Hello");
}

// Text painted over itself counts once where a later phrase lies over an earlier one and holds its text,
// whatever its colour. An earlier phrase that no later one holds stays, though copies cut into shows at other
// places paint each of its letters again; labels stacked a third of a line apart are each read.
TEST(PhraseMerging, OverprintedTextCountsOnce) {
  ScratchFolder folder;
  const std::pair<const char*, const char*> cases[] = {
      {"BT /F1 12 Tf 72 700 Td (Bold) Tj ET BT /F1 12 Tf 72.2 700 Td (Bold) Tj ET BT /F1 12 Tf 72 600 Td (x) Tj ET",
       "Bold\nx"},
      {"BT /F1 12 Tf 72 700 Td (Bold) Tj ET 1 0 0 rg BT /F1 12 Tf 72.5 700.5 Td (Bold) Tj ET", "Bold"},
      {"BT /F1 12 Tf 72 700 Td (Sto) Tj 18.012 0 Td (p) Tj ET BT /F1 12 Tf 72 700 Td (S) Tj 8.004 0 Td (top) Tj ET",
       "Sto\nStop"},
      {"BT /F1 12 Tf 72 700 Td (LW) Tj ET BT /F1 12 Tf 72 696 Td (LW) Tj ET", "LW\nLW"},
  };
  for (const auto& [content, text] : cases) EXPECT_EQ(PageText(OnePageDocument(folder, content)), text) << content;
}

}  // namespace
}  // namespace zel::pivra::testing
