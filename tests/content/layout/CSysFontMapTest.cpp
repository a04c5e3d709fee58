// PostScript names to installed families.
#include <gtest/gtest.h>

#include "content/layout/CSysFontMap.h"
#include "content/layout/LayoutFixture.h"
#include "content/layout/PageLayoutContext.h"
#include "platform/FontNames.h"

namespace zel::pivra::testing {
namespace {

using content::CSysFontMap;

TEST(CSysFontMap, NamesAreCutAtHyphensAndMatchedIgnoringCase) {
  const CSysFontMap map(
      {{"ArialMT", "Arial"}, {"Arial", "Arial"}, {"Arial-BoldMT", "Arial"}, {"DejaVuSans-Bold", "DejaVu Sans"}});
  EXPECT_EQ(map.Lookup("Arial-BoldMT"), "Arial");
  EXPECT_EQ(map.Lookup("ArialMT"), "Arial");
  EXPECT_EQ(map.Lookup("Arial,Bold"), "Arial");
  // Not a key as it stands: cutting "-Oblique" leaves "dejavusans-bold", which matches
  // DejaVuSans-Bold once case is ignored.
  EXPECT_EQ(map.Lookup("dejavusans-bold-Oblique"), "DejaVu Sans");
  // No cut of this name gives a key, so the whole name comes back, not its first part.
  EXPECT_EQ(map.Lookup("ABCDEF-Unknown-Face"), "ABCDEF-Unknown-Face");
  // A cut at the leading hyphen would leave nothing to look up; the name is returned unchanged.
  EXPECT_EQ(map.Lookup("-X"), "-X");
}

TEST(CSysFontMap, InstalledFacesAndTheOptionOfThePage) {
  const auto faces = platform::InstalledFaceNames();
  if (faces.empty()) GTEST_SKIP() << "no installed fonts";
  const CSysFontMap map;
  for (const auto& face : faces) {
    if (face.postScriptName.empty() || face.postScriptName.find(' ') != std::string::npos) continue;
    EXPECT_FALSE(map.Lookup(face.postScriptName).empty());
  }
  const auto named = ConvertPage("BT /F1 12 Tf 100 700 Td (A) Tj ET", content::kSystemFaceNames, -1);
  ASSERT_EQ(named.page.fonts.size(), 1u);
  // The expected name comes from a map built on the same machine, so the check holds whichever
  // fonts are installed.
  EXPECT_EQ(named.page.fonts[0].name, CSysFontMap().Lookup("Helvetica"));
}

}  // namespace
}  // namespace zel::pivra::testing
