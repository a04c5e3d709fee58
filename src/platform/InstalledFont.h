// A font installed on the system, opened for measuring and embedding: one face of a font file (a file of a
// collection holds several), with its tables, glyphs and metrics.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FontTables.h"

namespace zel::pivra::platform {

struct FontLocation {
  std::string path;
  std::uint32_t faceIndex = 0;  // the face within a collection; 0 for a file of one face
  bool operator<(const FontLocation& other) const {
    return path != other.path ? path < other.path : faceIndex < other.faceIndex;
  }
};

// Character sets of faces, numbered as Windows numbers them for fonts.
enum class FontCharset : std::uint8_t {
  kWestern = 0,
  kSymbol = 2,
  kJapanese = 128,
  kKorean = 129,
  kKoreanJohab = 130,
  kSimplifiedChinese = 134,
  kTraditionalChinese = 136,
  kGreek = 161,
  kTurkish = 162,
  kVietnamese = 163,
  kHebrew = 177,
  kArabic = 178,
  kBaltic = 186,
  kCyrillic = 204,
  kThai = 222,
  kCentralEuropean = 238,
};

// Measured at 1000 units to the em, rounded as a text layout rounds them: ascent and descent are the face's
// Windows metrics, height their sum, and the internal leading what the height has beyond the em.
struct FontMetrics {
  std::int32_t ascent = 0;
  std::int32_t descent = 0;
  std::int32_t height = 0;
  std::int32_t internalLeading = 0;
  std::int32_t maxCharWidth = 0;
  char16_t firstChar = 0;
  char16_t lastChar = 0;
  // The set the face is made for: a face that declares a CJK code page has that one's set, the first in the
  // order of the code-page bits; any other face the first set it declares; Western when it declares none.
  FontCharset charset = FontCharset::kWestern;
};

class InstalledFont final : public FontTables {
 public:
  // Null when the file is no font, or has no such face.
  static std::unique_ptr<InstalledFont> Open(const FontLocation& location);
  ~InstalledFont() override;
  InstalledFont(const InstalledFont&) = delete;
  InstalledFont& operator=(const InstalledFont&) = delete;

  const FontLocation& Location() const& { return location_; }
  const FontLocation& Location() const&& = delete;
  std::string FamilyName() const;
  const FontMetrics& Metrics() const& { return metrics_; }
  const FontMetrics& Metrics() const&& = delete;
  std::uint32_t GlyphCount() const;
  // The glyph of a character by the face's Unicode map (its symbol map for a symbol font); 0, the glyph of
  // missing characters, when it has none.
  std::uint16_t GlyphIndex(char32_t character) const;
  // The advance width of a glyph at 1000 units to the em.
  std::int32_t Advance(std::uint16_t glyph) const;

  std::uint32_t SfntVersion() const override { return sfntVersion_; }
  std::span<const FontTableRecord> TableRecords() const& override { return records_; }
  std::span<const FontTableRecord> TableRecords() const&& = delete;
  std::string Table(std::uint32_t tag) const override;

 private:
  struct Face;
  InstalledFont(FontLocation location, std::unique_ptr<Face> face);

  FontLocation location_;
  std::unique_ptr<Face> face_;
  FontMetrics metrics_;
  std::uint32_t sfntVersion_ = 0;
  std::vector<FontTableRecord> records_;
};

}  // namespace zel::pivra::platform
