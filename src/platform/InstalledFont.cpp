/*
 * Opens one face of a font file with FreeType and answers questions about its glyphs, metrics and
 * raw tables. Open builds the FreeType objects step by step, and the constructor then reads
 * metrics, version and table directory once, so those getters need no further calls. Glyph
 * lookups, advances and table contents go to FreeType each time. Widths and heights are scaled
 * from the font's own units to 1000 per em.
 */
#include "platform/InstalledFont.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/FontLibraries.h"

namespace zel::pivra::platform {

// Holds the library and the face as far as Open got, so an early return there releases just what
// exists. The face goes first, because FT_Done_FreeType destroys the faces its library still has.
struct InstalledFont::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  Face() = default;
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  ~Face() {
    if (face) Freetype()->FT_Done_Face(face);
    if (library) Freetype()->FT_Done_FreeType(library);
  }
};

namespace {

constexpr std::uint32_t kCollectionTag = TableTag("ttcf");

// Rounds to the nearest integer, halves away from zero: 1467 units at 2048 per em are 716.3 and
// become 716. unitsPerEm must not be zero, which the callers ensure by putting 1000 in its place.
std::int32_t Scaled(long units, FT_UShort unitsPerEm) {
  return static_cast<std::int32_t>(std::lround(static_cast<double>(units) * 1000.0 / unitsPerEm));
}

// Bytes of the font file itself, from its start; empty past its end.
std::string FileBytes(FT_Face face, std::uint32_t offset, std::uint32_t count) {
  std::string bytes(count, '\0');
  FT_ULong length = count;
  // Tag 0 makes FreeType read from the file as a whole instead of from one table.
  if (Freetype()->FT_Load_Sfnt_Table(face, 0, offset, reinterpret_cast<FT_Byte*>(bytes.data()), &length) != 0)
    return {};
  return bytes;
}

std::uint32_t BigEndian32(std::string_view bytes) {
  std::uint32_t value = 0;
  // The cast to unsigned keeps a byte of 0x80 or more from being sign-extended over the bytes
  // before it. Fewer than four bytes give a smaller number, and none give 0.
  for (const char byte : bytes.substr(0, 4)) value = (value << 8) | static_cast<std::uint8_t>(byte);
  return value;
}

// The version word of the face's own offset table, which a collection's header points to.
std::uint32_t ReadSfntVersion(FT_Face face, std::uint32_t faceIndex) {
  const std::uint32_t first = BigEndian32(FileBytes(face, 0, 4));
  if (first != kCollectionTag) return first;
  // A collection starts with a 12-byte header followed by one 4-byte offset for each face, so the
  // offset of face 2 stands at byte 20. If it cannot be read, the version is 0.
  const std::string offset = FileBytes(face, 12 + 4 * faceIndex, 4);
  return offset.size() == 4 ? BigEndian32(FileBytes(face, BigEndian32(offset), 4)) : 0;
}

// ulCodePageRange1 bits and the sets they stand for: the CJK ones first, then the others in bit order.
constexpr std::array<std::pair<int, FontCharset>, 16> kCodePageCharsets = {{
    {17, FontCharset::kJapanese},
    {18, FontCharset::kSimplifiedChinese},
    {19, FontCharset::kKorean},
    {20, FontCharset::kTraditionalChinese},
    {21, FontCharset::kKoreanJohab},
    {0, FontCharset::kWestern},
    {1, FontCharset::kCentralEuropean},
    {2, FontCharset::kCyrillic},
    {3, FontCharset::kGreek},
    {4, FontCharset::kTurkish},
    {5, FontCharset::kHebrew},
    {6, FontCharset::kArabic},
    {7, FontCharset::kBaltic},
    {8, FontCharset::kVietnamese},
    {16, FontCharset::kThai},
    {31, FontCharset::kSymbol},
}};

FontCharset CharsetOf(const TT_OS2* os2) {
  // Version 0 of the OS/2 table has no code-page fields yet.
  if (!os2 || os2->version == 0) return FontCharset::kWestern;
  // The order of the list decides: a face with bits 0 and 17 set is Japanese, not Western, since
  // the CJK bits are tried first.
  for (const auto& [bit, charset] : kCodePageCharsets) {
    if (os2->ulCodePageRange1 & (FT_ULong{1} << bit)) return charset;
  }
  return FontCharset::kWestern;
}

FontMetrics ReadMetrics(FT_Face face) {
  const FT_UShort unitsPerEm = face->units_per_EM ? face->units_per_EM : 1000;
  const auto* os2 = static_cast<const TT_OS2*>(Freetype()->FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const auto* hhea = static_cast<const TT_HoriHeader*>(Freetype()->FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  FontMetrics metrics;
  // FreeType marks a missing OS/2 table with version 0xFFFF. A table whose two Windows values are
  // both zero is passed over as well, in favour of the face's general ascender and descender.
  if (os2 && os2->version != 0xFFFF && (os2->usWinAscent || os2->usWinDescent)) {
    metrics.ascent = Scaled(os2->usWinAscent, unitsPerEm);
    metrics.descent = Scaled(os2->usWinDescent, unitsPerEm);
  } else {
    metrics.ascent = Scaled(face->ascender, unitsPerEm);
    // FreeType gives the descender as negative below the baseline, while the metrics hold a
    // positive depth.
    metrics.descent = Scaled(-face->descender, unitsPerEm);
  }
  metrics.height = metrics.ascent + metrics.descent;
  // An ascent of 905 and a descent of 212 make a height of 1117 and a leading of 117. A face lower
  // than its em gives a negative leading.
  metrics.internalLeading = metrics.height - 1000;
  metrics.maxCharWidth = Scaled(hhea ? hhea->advance_Width_Max : face->max_advance_width, unitsPerEm);
  metrics.firstChar = os2 && os2->version != 0xFFFF ? os2->usFirstCharIndex : 0x20;
  metrics.lastChar = os2 && os2->version != 0xFFFF ? os2->usLastCharIndex : 0xFF;
  metrics.charset = CharsetOf(os2 && os2->version != 0xFFFF ? os2 : nullptr);
  return metrics;
}

std::vector<FontTableRecord> ReadRecords(FT_Face face) {
  FT_ULong count = 0;
  // With a null tag the call returns the number of tables in place of a length.
  if (Freetype()->FT_Sfnt_Table_Info(face, 0, nullptr, &count) != 0) return {};
  std::vector<FontTableRecord> records;
  records.reserve(count);
  for (FT_UInt index = 0; index < count; ++index) {
    FT_ULong tag = 0, length = 0;
    // An entry for which FreeType reports an error is skipped, so there may be fewer records than
    // count.
    if (Freetype()->FT_Sfnt_Table_Info(face, index, &tag, &length) == 0) {
      records.push_back({static_cast<std::uint32_t>(tag), static_cast<std::uint32_t>(length)});
    }
  }
  return records;
}

}  // namespace

std::unique_ptr<InstalledFont> InstalledFont::Open(const FontLocation& location) {
  if (!Freetype()) return nullptr;
  auto face = std::make_unique<Face>();
  if (Freetype()->FT_Init_FreeType(&face->library) != 0) return nullptr;
  if (Freetype()->FT_New_Face(face->library, location.path.c_str(), static_cast<FT_Long>(location.faceIndex),
                              &face->face) != 0) {
    return nullptr;
  }
  // The table reads done by the constructor need an sfnt font; other formats that FreeType can
  // open are refused here.
  if (!FT_IS_SFNT(face->face)) return nullptr;
  // The symbol map is tried just when there is no Unicode map. Its result is not checked, so a
  // face with neither still opens.
  if (Freetype()->FT_Select_Charmap(face->face, FT_ENCODING_UNICODE) != 0)
    Freetype()->FT_Select_Charmap(face->face, FT_ENCODING_MS_SYMBOL);
  return std::unique_ptr<InstalledFont>(new InstalledFont(location, std::move(face)));
}

InstalledFont::InstalledFont(FontLocation location, std::unique_ptr<Face> face)
    : location_(std::move(location)), face_(std::move(face)) {
  // These reads use face_ and location_, which the initialiser list has filled by now.
  metrics_ = ReadMetrics(face_->face);
  sfntVersion_ = ReadSfntVersion(face_->face, location_.faceIndex);
  records_ = ReadRecords(face_->face);
}

InstalledFont::~InstalledFont() = default;

std::string InstalledFont::FamilyName() const { return face_->face->family_name ? face_->face->family_name : ""; }

std::uint32_t InstalledFont::GlyphCount() const { return static_cast<std::uint32_t>(face_->face->num_glyphs); }

std::uint16_t InstalledFont::GlyphIndex(char32_t character) const {
  FT_Face face = face_->face;
  FT_UInt glyph = Freetype()->FT_Get_Char_Index(face, character);
  // A symbol font maps its characters into the private area from U+F000 on.
  if (glyph == 0 && face->charmap && face->charmap->encoding == FT_ENCODING_MS_SYMBOL && character < 0x100) {
    glyph = Freetype()->FT_Get_Char_Index(face, 0xF000 + character);
  }
  // A glyph number that does not fit 16 bits becomes 0 and is not cut down to the number of some
  // other glyph.
  return glyph <= 0xFFFF ? static_cast<std::uint16_t>(glyph) : 0;
}

std::int32_t InstalledFont::Advance(std::uint16_t glyph) const {
  FT_Fixed advance = 0;
  // FT_LOAD_NO_SCALE returns the advance in font units, so no size has to be set on the face
  // first. A failure counts as width 0.
  if (Freetype()->FT_Get_Advance(face_->face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
  return Scaled(advance, face_->face->units_per_EM ? face_->face->units_per_EM : 1000);
}

std::string InstalledFont::Table(std::uint32_t tag) const {
  FT_ULong length = 0;
  // The first call passes no buffer and just learns the length; the second one reads the bytes.
  if (Freetype()->FT_Load_Sfnt_Table(face_->face, tag, 0, nullptr, &length) != 0 || length == 0) return {};
  // A directory may claim more than the file holds.
  if (!face_->face->stream || length > face_->face->stream->size) return {};
  std::string bytes(length, '\0');
  if (Freetype()->FT_Load_Sfnt_Table(face_->face, tag, 0, reinterpret_cast<FT_Byte*>(bytes.data()), &length) != 0)
    return {};
  return bytes;
}

}  // namespace zel::pivra::platform
