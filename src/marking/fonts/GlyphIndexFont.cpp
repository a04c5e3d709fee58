// A Type0 font whose CIDs are the glyph indices of its embedded TrueType program (ISO 32000-1, 9.7.4.2, 9.7.6):
// Identity-H or -V encoding, no CIDToGIDMap, and a ToUnicode CMap for extracting the text.
#include <pivra/PDFProcessor.h>

#include <unordered_map>

#include "marking/ObjectText.h"
#include "marking/fonts/FontData.h"
#include "marking/fonts/FontObjects.h"
#include "marking/fonts/FontText.h"
#include "marking/fonts/TrueTypeFont.h"

namespace zel::pivra::marking {

namespace {

// Missing characters are recorded under this unit, with glyph 0: they share the one mapping.
constexpr char16_t kMissingCharacter = 0x0001;

class GlyphIndexFont final : public TrueTypeFont {
 public:
  GlyphIndexFont(FontIdentity identity, std::unique_ptr<TrueTypeSubset> program)
      : TrueTypeFont(std::move(identity), std::move(program)) {
    if (identity_.style.Has(FontStyleBit::kGlyphIndices)) MapGlyphsToCharacters();
  }

  std::uint32_t WriteFontObjects(processor::CObjectsWriter& writer) override;
  std::int32_t CharWidth(char16_t unit) override { return Record(unit).width; }
  std::string EncodeChar(char16_t unit) override { return Hex4(Record(unit).cid); }

 private:
  void MapGlyphsToCharacters();
  const CidEntry& Record(char16_t unit);

  CidEntries entries_;
  std::unordered_map<std::uint16_t, char16_t> characterOfGlyph_;
};

// For text given as glyph indices: the first character that shows each glyph, for the ToUnicode map.
void GlyphIndexFont::MapGlyphsToCharacters() {
  for (char32_t unit = 0; unit < 0xFFFF; ++unit) {
    characterOfGlyph_.try_emplace(identity_.face->GlyphIndex(unit), static_cast<char16_t>(unit));
  }
}

const CidEntry& GlyphIndexFont::Record(char16_t unit) {
  const platform::InstalledFont& face = *identity_.face;
  std::uint16_t glyph = 0;
  char16_t key = unit;
  if (identity_.style.Has(FontStyleBit::kGlyphIndices)) {
    glyph = unit < face.GlyphCount() ? unit : 0;
    const auto found = characterOfGlyph_.find(glyph);
    key = found != characterOfGlyph_.end() && glyph != 0 ? found->second : kMissingCharacter;
  } else {
    glyph = face.GlyphIndex(unit);
    if (glyph == 0) key = kMissingCharacter;
  }
  if (const auto found = entries_.find(key); found != entries_.end()) return found->second;
  const bool upright = identity_.style.Has(FontStyleBit::kVertical) && IsDoubleByteCharacter(unit, identity_.charset);
  const std::int32_t width = upright ? face.Metrics().height : face.Advance(glyph);
  return entries_.emplace(key, CidEntry{glyph, width}).first->second;
}

std::uint32_t GlyphIndexFont::WriteFontObjects(processor::CObjectsWriter& writer) {
  // Glyph indices mean nothing without their program: the writer makes this font only of one it could read.
  if (!program_) throw processor::CPDFProcException(processor::prcResult::kInternalError);
  program_->DropCmapAndPost();
  std::vector<std::uint16_t> glyphs;
  for (const auto& [unit, entry] : entries_) glyphs.push_back(entry.cid);
  const std::uint32_t fontFile = WriteFontFile2(writer, FontProgram(*program_, identity_.embed, glyphs));
  program_.reset();
  const std::string name = PdfName();
  const std::uint32_t descriptor = WriteFontDescriptor(
      writer, {&identity_.face->Metrics(), identity_.style, fontFile, ReadFamilyBytes(*identity_.face), name});
  const std::uint32_t widths = WriteCidWidths(writer, entries_);
  const std::uint32_t descendant = WriteNewObject(
      writer, "<<\n/BaseFont " + NameObject(name) +
                  "\n/CIDSystemInfo << /Ordering (Identity) /Registry (Adobe) /Supplement 0 >>\n/FontDescriptor " +
                  Reference(descriptor) + "\n/Subtype /CIDFontType2\n/Type /Font\n/W " + Reference(widths) + "\n>>");
  const std::uint32_t toUnicode = WriteToUnicode(writer, entries_);
  return WriteType0Font(writer, name, identity_.style, descendant, toUnicode);
}

}  // namespace

std::unique_ptr<TrueTypeFont> MakeGlyphIndexFont(FontIdentity identity, std::unique_ptr<TrueTypeSubset> program) {
  return std::make_unique<GlyphIndexFont>(std::move(identity), std::move(program));
}

}  // namespace zel::pivra::marking
