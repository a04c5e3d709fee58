/*
 * Checks how a requested face leads to an installed font file and what is then read from it.
 * InstalledFonts looks faces up by name, style and character set and returns pointers that the
 * tests compare to see whether a face was opened once. The finder and InstalledFont::Open are also
 * used directly, for collections and for metrics. The last test puts a user's settings in place
 * first, as they decide which file the EUDC face means.
 */
#include <gtest/gtest.h>

#include "marking/fonts/FontFiles.h"
#include "marking/fonts/InstalledFonts.h"
#include "platform/FontMatch.h"
#include "support/ScratchFolder.h"

namespace zel::pivra::testing {
namespace {

using marking::FontStyle;
using marking::FontStyleBit;
using platform::FontCharset;

// A null pointer becomes a readable word, so a failed search shows up as a difference in names
// instead of a crash.
std::string FileOf(const platform::InstalledFont* font) {
  return font ? std::filesystem::path(font->Location().path).filename().string() : "(none)";
}

TEST(InstalledFonts, FindFacesByNameStyleAndSubstitute) {
  REQUIRE_FONT(kDejaVuSans);
  marking::InstalledFonts fonts;
  const auto bold = FontStyle{static_cast<std::uint32_t>(FontStyleBit::kBold)};
  EXPECT_EQ(FileOf(fonts.Find(u"DejaVu Sans", {}, 1)), "DejaVuSans.ttf");
  EXPECT_EQ(FileOf(fonts.Find(u"DejaVu Sans", bold, 1)), "DejaVuSans-Bold.ttf");
  EXPECT_EQ(fonts.Find(u"DejaVu Sans", {}, 1), fonts.Find(u"DejaVu Sans", {}, 0)) << "one face, opened once";
  // Substitution depends on what is installed, so Arial is only tried where its expected
  // replacement exists.
  if (std::filesystem::exists("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf")) {
    EXPECT_EQ(FileOf(fonts.Find(u"Arial", {}, 1)), "LiberationSans-Regular.ttf");
  }
  // An unknown family still gives a face, so callers get the system's choice instead of null.
  EXPECT_NE(fonts.Find(u"No Such Family", {}, 1), nullptr);
}

TEST(InstalledFonts, OpenFacesOfCollectionsWithTheirMetricsAndCharset) {
  REQUIRE_FONT(kMicroHei);
  REQUIRE_FONT(kDejaVuSans);
  platform::FontFinder finder;
  const auto mono = finder.Find({.family = "WenQuanYi Micro Hei Mono"});
  ASSERT_TRUE(mono);
  EXPECT_EQ(mono->path, kMicroHei);
  // A collection holds several faces in one file, so the path alone does not identify the face.
  EXPECT_EQ(mono->faceIndex, 1u);
  const auto face = platform::InstalledFont::Open(*mono);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->Metrics().charset, FontCharset::kJapanese) << "its first CJK code page";
  EXPECT_EQ(face->Advance(face->GlyphIndex(U'\u65E5')), 1000);

  const auto dejaVu = platform::InstalledFont::Open({kDejaVuSans, 0});
  ASSERT_TRUE(dejaVu);
  const platform::FontMetrics& metrics = dejaVu->Metrics();
  // Metrics are in thousandths of the em: 1901 * 1000 / 2048 rounds to 928 and 483 to 236. The
  // internal leading is what exceeds the em: 928 + 236 - 1000 = 164.
  EXPECT_EQ(metrics.ascent, 928);  // 1901 and 483 of 2048 units
  EXPECT_EQ(metrics.descent, 236);
  EXPECT_EQ(metrics.internalLeading, 164);
  EXPECT_EQ(metrics.charset, FontCharset::kWestern);
  EXPECT_EQ(dejaVu->Advance(dejaVu->GlyphIndex(U'A')), 684);
  // Glyph 0 stands for a character that the font lacks.
  EXPECT_EQ(dejaVu->GlyphIndex(U'\u65E5'), 0);
  EXPECT_EQ(dejaVu->Table(platform::TableTag("head")).size(), 54u);
}

TEST(InstalledFonts, TakeTheEudcFontFromTheUsersSettings) {
  REQUIRE_FONT(kDejaVuSans);
  const ScratchFolder folder;
  const EudcFont eudc(folder.Root(), kDejaVuSans);
  // Replaces the file that EudcFont wrote, while its environment variable stays in force. The new
  // text adds a comment line, an entry for another code page and spaces around the wanted entry,
  // all of which the reader must cope with.
  WriteFile(folder / "pivra/eudc.conf",
            "# end-user-defined characters\n936 = /nowhere.ttf\n 932 = " + std::string(kDejaVuSans) + " \n");
  marking::InstalledFonts fonts;
  const auto* japanese = fonts.Find(u"EUDC", {}, 128);
  EXPECT_EQ(FileOf(japanese), "DejaVuSans.ttf");
  EXPECT_EQ(fonts.Find(u"eudc", {}, 0), japanese) << "a set without a code page of its own uses 932";
  // Charset 134 belongs to code page 936, whose entry names a file that does not exist.
  EXPECT_NE(fonts.Find(u"EUDC", {}, 134), nullptr) << "a file that cannot be opened leaves the system's choice";
}

}  // namespace
}  // namespace zel::pivra::testing
