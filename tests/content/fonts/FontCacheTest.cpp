#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentFixture.h"
#include "content/fonts/FontCache.h"
#include "objects/Limits.h"
#include "objects/ZosDocIndex.h"
#include "support/PdfBuilder.h"

namespace zel::pivra::testing {
namespace {

using objects::ZosHandle;

// A page that shows text in more fonts than are kept keeps them all for the next page, and one that uses a
// single font keeps that one alone.
TEST(FontCache, KeepsTheFontsOfTheLastPage) {
  constexpr std::size_t kFonts = objects::limits::kMaxKeptFonts + 44;
  ScratchFolder folder;
  PdfBuilder pdf = SimpleDocument(1);
  std::vector<std::uint32_t> numbers;
  for (std::size_t i = 0; i < kFonts; ++i) numbers.push_back(static_cast<std::uint32_t>(pdf.Add(kHelvetica)));
  pdf.WriteTo(folder / "fonts.pdf");
  const auto index = objects::ZosDocIndex::Open(folder / "fonts.pdf", "");
  content::FontCache cache("", ZosHandle());
  const auto show = [&](std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      ASSERT_NE(cache.Get(ZosHandle(index, index->Doc().GetObject(numbers[i]), numbers[i]), numbers[i]), nullptr);
    }
    cache.TrimBetweenPages();
  };
  show(kFonts);
  EXPECT_EQ(cache.KeptRecords(), kFonts);
  show(1);
  EXPECT_EQ(cache.KeptRecords(), 1u);
}

}  // namespace
}  // namespace zel::pivra::testing
