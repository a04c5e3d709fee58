// The layout of one converted page: its fonts, its phrases of text with their letters, each placed in page
// space (y up). Everything lives in the page's own stores, which keep their memory from page to page, so
// that a phrase and its letters cost no allocation of their own; elements refer to each other by index.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "processor/core/CZDOCRect.h"

namespace zel::pivra::content {

using processor::CZDOCRect;

// Colours are 0x00BBGGRR; this value means that no colour is known.
inline constexpr std::uint32_t kNoColor = 0x80000000;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;

// An RGB colour of three values in 0..1 as 0x00BBGGRR.
std::uint32_t RGBToColorRef(const double* rgb);

enum class PhraseKind : std::int32_t { kText = 1, kSpace = 2, kDot = 3, kDash = 4, kUnderscore = 5 };

// Phrase flags.
inline constexpr std::uint32_t kComposedFraction = 1;
inline constexpr std::uint32_t kLoweredRun = 2;
inline constexpr std::uint32_t kVerticalWriting = 32;
inline constexpr std::uint32_t kIdeographicRun = 64;

enum class PhraseState : std::int32_t { kNormal = 0, kHidden = 1, kInvisible = 2 };

// Font types of the layout.
enum class LayoutFontType : std::int32_t {
  kOther = 0,
  kTrueType = 1,
  kType1 = 2,
  kType3 = 3,
  kMMType1 = 4,
  kType0 = 5,
  kType42 = 6
};

// Font style bits.
inline constexpr std::uint32_t kStyleBold = 1;
inline constexpr std::uint32_t kStyleItalic = 2;
inline constexpr std::uint32_t kStyleSymbolic = 8;
inline constexpr std::uint32_t kStyleFixedPitch = 0x10;
inline constexpr std::uint32_t kStyleSerif = 0x20;
inline constexpr std::uint32_t kStyleUnicodeMapped = 0x40;
inline constexpr std::uint32_t kStyleVertical = 0x80;

struct CZDOCFont {
  std::int32_t id = -1;
  std::string name;
  LayoutFontType fontType = LayoutFontType::kOther;
  std::uint32_t style = 0;
  // Average width as a fraction of the font size: times a phrase's size it is the width unit of the
  // merge and spacing rules.
  float widthFactor = 0;
  float maxWidth = 0;
  float descent = 0;
  float slant = 0;
  std::int32_t charsetClass = 0;
  float ascentExcess = 0;
  float descentExcess = 0;

  // Equal in every field but the id (floats exactly, so that a value that is not a number differs).
  bool IsSameFont(const CZDOCFont& other) const;
};

struct CZDOCLetter {
  CZDOCRect rect;
  std::int32_t id = -1;
  char16_t character = 0;
  std::uint16_t font = 0;
  float size = 0;
};

struct CZDOCPhrase {
  CZDOCRect rect;
  std::int32_t id = -1;
  PhraseState state = PhraseState::kNormal;
  float angle = 0;
  std::uint32_t textColor = 0;
  std::uint32_t backColor = kWhite;
  PhraseKind kind = PhraseKind::kText;
  std::uint32_t flags = 0;
  std::uint32_t font = 0;  // index into the page's fonts
  float size = 0;
  float scale = 1;
  std::uint8_t matrixFlag = 0;  // the text runs in an unusual orientation (mirrored, for instance)
  std::uint32_t textOffset = 0;
  std::uint32_t textLength = 0;
  std::uint32_t firstLetter = 0;
  std::uint32_t letterCount = 0;

  bool IsVertical() const { return (flags & kVerticalWriting) != 0; }
};

// Path types.
inline constexpr std::uint32_t kPathNone = 0;
inline constexpr std::uint32_t kPathAxisLine = 1;
inline constexpr std::uint32_t kPathStrokedRect = 2;
inline constexpr std::uint32_t kPathFilledRect = 4;
inline constexpr std::uint32_t kPathGeneral = 8;
// Paint flags.
inline constexpr std::uint32_t kPaintFill = 0x100;
inline constexpr std::uint32_t kPaintFillEvenOdd = 0x200;
inline constexpr std::uint32_t kPaintStroke = 0x400;
inline constexpr std::uint32_t kPaintClip = 0x800;
inline constexpr std::uint32_t kPaintClipEvenOdd = 0x4000;
inline constexpr std::uint32_t kPaintAdjacentRects = 0x8000;
// Segment kinds of path elements.
inline constexpr std::uint32_t kSegmentCurve = 0x10000;
inline constexpr std::uint32_t kSegmentLine = 0x20000;
inline constexpr std::uint32_t kSegmentRect = 0x40000;
// Line style bits.
inline constexpr std::uint32_t kStyleDashed = 1;
inline constexpr std::uint32_t kStyleCapButt = 4;
inline constexpr std::uint32_t kStyleCapRound = 8;
inline constexpr std::uint32_t kStyleCapOther = 0x10;
inline constexpr std::uint32_t kStyleJoinMiter = 0x20;
inline constexpr std::uint32_t kStyleJoinRound = 0x40;
inline constexpr std::uint32_t kStyleJoinOther = 0x80;

// A painted or clipping path, or one element of one (then `segmentKind` is set). Elements hold no elements, so
// the copy that the compiler writes goes one level deep.
struct CZDOCPath {  // NOLINT(misc-no-recursion)
  CZDOCRect rect;
  std::int32_t id = -1;
  float x1 = -1, y1 = -1, x2 = -1, y2 = -1, width = -1;
  std::uint32_t color = 0;
  std::uint32_t style = 0;
  std::uint32_t pathType = kPathNone;
  std::int32_t pathIndex = -1;
  std::uint32_t paintFlags = 0;
  std::uint32_t segmentKind = 0;
  float c1x = 0, c1y = 0, c2x = 0, c2y = 0;
  std::uint32_t fillColor = kWhite;
  std::uint32_t strokeColor = kWhite;
  std::vector<CZDOCPath> elements;
  std::uint8_t clipFlag = 0;

  bool IsHorizontal() const { return pathType == kPathAxisLine && std::abs(y2 - y1) < std::abs(x2 - x1); }
};

// Pixel layouts of images.
inline constexpr std::int32_t kColorKindRGB = 1;

// An image placed on the page, with its pixels as 8-bit RGB rows.
struct CZDOCImage {
  CZDOCRect rect;
  std::int32_t id = -1;
  std::int32_t marked = 0;
  std::string name;  // the resource name; empty for an inline image
  std::int32_t width = 1;
  std::int32_t height = 1;
  std::int32_t bitsPerComponent = 1;
  std::int32_t colorKind = 0;
  std::int32_t rowAlignBits = 8;
  double matrix[6] = {};
  std::int32_t isMask = 0;
  std::vector<std::uint8_t> data;

  // The bytes the geometry asks for: rows padded to rowAlignBits, times the height.
  std::size_t GetDataSize() const;
};

class CZDOCPage {
 public:
  float resolution = 0;
  CZDOCRect pageRect;
  std::vector<CZDOCFont> fonts;
  std::vector<CZDOCPhrase> phrases;  // in the order they were made
  std::vector<CZDOCLetter> letters;
  std::vector<CZDOCPath> paths;
  std::vector<CZDOCImage> images;

  // Empties the page and keeps its stores' memory for the next one.
  void Clear();

  std::u16string_view Text(const CZDOCPhrase& phrase) const&& = delete;
  std::u16string_view Text(const CZDOCPhrase& phrase) const& {
    return {text_.data() + phrase.textOffset, phrase.textLength};
  }
  const CZDOCFont& FontOf(const CZDOCPhrase& phrase) const& { return fonts[phrase.font]; }
  const CZDOCFont& FontOf(const CZDOCPhrase& phrase) const&& = delete;
  // Stores text for a phrase that is being made.
  void SetText(CZDOCPhrase& phrase, std::u16string_view text);
  // The phrase's text followed by more.
  void AppendText(CZDOCPhrase& phrase, std::u16string_view more);
  // The phrase's text followed by the other's.
  void AppendText(CZDOCPhrase& phrase, const CZDOCPhrase& other);
  // The phrase's text becomes the three texts joined.
  void SetJoinedText(CZDOCPhrase& phrase, const CZDOCPhrase& first, std::u16string_view middle,
                     const CZDOCPhrase& last);
  // Stores the unit at position index of the phrase's text.
  void SetUnit(const CZDOCPhrase& phrase, std::uint32_t index, char16_t unit) {
    text_[phrase.textOffset + index] = unit;
  }

 private:
  // A text that lies in the store itself would move when the store grows; it is copied to `copy` first.
  std::u16string_view Detached(std::u16string_view text, std::u16string& copy) const;

  std::vector<char16_t> text_;
};

}  // namespace zel::pivra::content
