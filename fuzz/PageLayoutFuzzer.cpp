// Page conversion with every option on: the content interpreter, the fonts and the layout passes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "content/fonts/FontCache.h"
#include "content/layout/PageConversion.h"
#include "content/layout/PageLayoutContext.h"
#include "content/output/TextLayoutWriter.h"
#include "objects/ZosDocIndex.h"
#include "objects/ZosHandle.h"

using namespace zel::pivra;

// Writes the input to a file, opens it with an empty password and converts up to eight pages to
// text, each page twice. The font cache, page, phrase list and text are shared by all the
// conversions, so each one also meets what the earlier ones left behind; only the text is cleared
// here before it is written. The inner catch lets the next pass or page run after a failed
// conversion, while a failure to open the file, get a page or trim the fonts ends the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InputFile file(fuzz::Bytes(data, size));
  constexpr std::uint32_t kAllOptions = content::kAnalysePaths | content::kAnalysePathsToo | content::kImageElements |
                                        content::kKeepLowContrastText | content::kNoCoverAnalysis |
                                        content::kSpacingJoinsGaps | content::kSystemFaceNames;
  constexpr std::size_t kMostPages = 8;
  try {
    const auto index = objects::ZosDocIndex::Open(file.Path(), "");
    content::FontCache fonts("", objects::ZosHandle::Info(index));
    content::CZDOCPage page;
    content::PhraseList list;
    std::u16string text;
    for (std::size_t i = 0; i < index->Pages().size() && i < kMostPages; ++i) {
      const auto pageDict = objects::ZosHandle::Page(index, i);
      // Once without a limit on graphics, once with the limit of the text roads.
      for (const int maxGraphics : {-1, 0}) {
        try {
          content::ConvertPageLayout(pageDict, page, list, fonts, kAllOptions, maxGraphics);
          content::MergePageLines(page, list);
          text.clear();
          content::WritePhrases(page, list, u"\r\n", text);
        } catch (...) {
        }
      }
      fonts.TrimBetweenPages();
    }
  } catch (...) {
  }
  return 0;
}
