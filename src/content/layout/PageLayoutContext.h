// The record of one page conversion: its options, the page being filled, the grid of its phrases, its
// counters, and what text showing remembers while the page runs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/fonts/FontRecord.h"
#include "content/graphics/SpatialGrid.h"
#include "content/interpreter/Matrix.h"
#include "content/layout/LayoutModel.h"
#include "content/text/PhraseFont.h"
#include "content/text/TextShowing.h"
#include "platform/Region.h"

namespace zel::pivra::content {

class FontCache;

// Options of a page conversion.
inline constexpr std::uint32_t kAnalysePaths = 0x01;
inline constexpr std::uint32_t kAnalysePathsToo = 0x02;
inline constexpr std::uint32_t kImageElements = 0x04;
inline constexpr std::uint32_t kKeepLowContrastText = 0x10;
inline constexpr std::uint32_t kNoCoverAnalysis = 0x20;
inline constexpr std::uint32_t kSpacingJoinsGaps = 0x40;
inline constexpr std::uint32_t kSystemFaceNames = 0x80;
// What the text roads convert with.
inline constexpr std::uint32_t kTextExtractionOptions = kAnalysePaths | kKeepLowContrastText;

// Result bits.
inline constexpr std::uint32_t kTextNotShown = 1;
inline constexpr std::uint32_t kContentFailed = 2;

struct PageLayoutContext {
  PageLayoutContext(CZDOCPage& targetPage, FontCache& cache, std::uint32_t conversionOptions, int graphicsLimit,
                    CSpatialMap* sharedGrid = nullptr)
      : page(targetPage),
        fonts(cache),
        options(conversionOptions),
        maxGraphics(graphicsLimit),
        grid(sharedGrid ? *sharedGrid : ownGrid) {}
  PageLayoutContext(const PageLayoutContext&) = delete;
  PageLayoutContext& operator=(const PageLayoutContext&) = delete;
  ~PageLayoutContext() = default;

  CZDOCPage& page;
  FontCache& fonts;
  std::uint32_t options;
  int maxGraphics;  // paths, and separately images, that may become elements; negative: no limit
  std::uint32_t result = 0;

  CSpatialMap ownGrid;  // the grid of a conversion that was handed none
  CSpatialMap& grid;
  CZDOCRect clipRect;                   // the clip only narrows under path analysis, which the text roads leave off
  std::optional<ZELMatrix> pageMatrix;  // the page's rotation
  // The clip as a region; saved clips share theirs, which never change once made.
  std::shared_ptr<const platform::Region> pageRegion;
  std::shared_ptr<const platform::Region> fullPageRegion;
  std::vector<CZDOCRect> paintedAreas;
  struct SavedClip {
    CZDOCRect rect;
    std::shared_ptr<const platform::Region> region;
  };
  std::vector<SavedClip> clipStack;  // the clips that q saved
  int pathCount = 1;
  std::int32_t nextObjectId = 1;

  // Whether a painted path can still become a layout path; when it cannot, paths and shadings cost nothing.
  bool AcceptsPaths() const {
    return (options & (kAnalysePaths | kAnalysePathsToo)) != 0 && (options & kNoCoverAnalysis) == 0 &&
           (maxGraphics < 0 || pathCount <= maxGraphics);
  }
  // Whether a further image may become an element.
  bool AcceptsImage() const { return maxGraphics < 0 || imageCount <= maxGraphics; }

  std::int32_t nextFontId = 1;
  std::int32_t nextPhraseId = 1;
  std::int32_t nextLetterId = 1;
  int imageCount = 1;

  // The text advance that a show leaves, in text space.
  double advanceX = 0;
  double advanceY = 0;

  // Fonts and sizes known to show real spaces: a ring of ten keys.
  std::array<std::int32_t, 10> spaceKeys{};
  int spaceKeyCount = 0;

  // Type 3 fonts of one glyph: the flag that a single-glyph show was the last one, and the fonts that
  // have been turned off on this page.
  bool singleGlyphShown = false;
  std::unordered_map<const FontRecord*, int> type3Modes;

  // What every phrase of the show at hand shares, worked out at its first phrase; each show starts without.
  struct ShowPhrases {
    bool known = false;
    std::uint32_t colour = 0;
    Orientation orientation;
  };
  ShowPhrases showPhrases;
  ShowFont showFont;
  // The page's font that the latest phrase was shown in. No font before it equals it, so a phrase whose font
  // equals it takes it without a search. Forgotten when a font of the page changes.
  std::optional<std::uint32_t> lastFont;

  // Scratch space that shows reuse, so that they allocate nothing once warm.
  DecodedText decoded;
  std::string showBytes;
  std::vector<ShowItem> showItems;
  std::vector<int> zones;
  std::u16string runText;
  std::vector<double> runAdvances;
  std::vector<double> spaceAdvance;
};

}  // namespace zel::pivra::content
