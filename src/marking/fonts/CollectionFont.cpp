// A Type0 font in one of the CJK character collections, whose program the reader supplies (ISO 32000-1, 9.7.3,
// 9.7.5.2): its CIDs are the collection's, its widths those of the installed face.
#include "marking/ObjectText.h"
#include "marking/fonts/AdobeCMaps.h"
#include "marking/fonts/FontData.h"
#include "marking/fonts/FontObjects.h"
#include "marking/fonts/FontText.h"
#include "marking/fonts/TrueTypeFont.h"

namespace zel::pivra::marking {

namespace {

// Both measuring and encoding a character go through Record, which remembers it in entries_.
// WriteFontObjects lists the widths of just those characters, so it has to run after all text in
// the font has been handled.
class CollectionFont final : public TrueTypeFont {
 public:
  explicit CollectionFont(FontIdentity identity) : TrueTypeFont(std::move(identity), nullptr) {}

  std::uint32_t WriteFontObjects(processor::CObjectsWriter& writer) override;
  std::int32_t CharWidth(char16_t unit) override { return Record(unit).width; }
  std::string EncodeChar(char16_t unit) override { return Hex4(Record(unit).cid); }

 private:
  const CidEntry& Record(char16_t unit);

  CidEntries entries_;
};

// Works out a character's CID and width on first use and returns the stored entry afterwards, so
// the width written to the file is the one used for layout. The identity must carry a face, which
// is dereferenced here.
const CidEntry& CollectionFont::Record(char16_t unit) {
  if (const auto found = entries_.find(unit); found != entries_.end()) return found->second;
  const platform::InstalledFont& face = *identity_.face;
  const bool vertical = identity_.style.Has(FontStyleBit::kVertical);
  const std::uint16_t cid =
      AdobeCid(identity_.kind, unit, vertical ? WritingMode::kVertical : WritingMode::kHorizontal);
  // Upright characters of vertical writing advance by the em.
  const std::int32_t width = vertical && IsDoubleByteCharacter(unit, identity_.charset)
                                 ? face.Metrics().height - face.Metrics().internalLeading
                                 : face.Advance(face.GlyphIndex(unit));
  // Entries are keyed by character, not by CID: two characters that fall back to the same CID each
  // have their own.
  return entries_.emplace(unit, CidEntry{cid, width}).first->second;
}

std::uint32_t CollectionFont::WriteFontObjects(processor::CObjectsWriter& writer) {
  const std::string& name = identity_.baseName;
  // The objects are written from the bottom up, since the descendant font needs the numbers of the
  // descriptor and the widths, and the Type0 font needs that of the descendant.
  const std::uint32_t descriptor = WriteFontDescriptor(
      writer, {&identity_.face->Metrics(), identity_.style, 0, ReadFamilyBytes(*identity_.face), name});
  const std::uint32_t widths = WriteCidWidths(writer, entries_);
  std::string ordering;
  // The ordering goes into a PDF literal string, where parentheses and the backslash have a
  // meaning and need a backslash before them. Names such as Japan1 pass unchanged.
  for (const char byte : GetAdobeCMapOrdering(identity_.kind)) {
    if (byte == '(' || byte == ')' || byte == '\\') ordering += '\\';
    ordering += byte;
  }
  // Registry, ordering and supplement name the collection that gives the CIDs their meaning; a
  // reader needs them to choose glyphs from a font of its own.
  const std::uint32_t descendant =
      WriteNewObject(writer, "<<\n/BaseFont " + NameObject(name) + "\n/CIDSystemInfo << /Registry (Adobe) /Ordering (" +
                                 ordering + ") /Supplement " + std::string(GetAdobeCMapSupplement(identity_.kind)) +
                                 " >>\n/FontDescriptor " + Reference(descriptor) + "\n/Subtype /" +
                                 (identity_.style.Has(FontStyleBit::kNeverEmbed) ? "CIDFontType0" : "CIDFontType2") +
                                 "\n/Type /Font" + "\n/W " + Reference(widths) + "\n>>");
  return WriteType0Font(writer, name, identity_.style, descendant, 0);
}

}  // namespace

std::unique_ptr<TrueTypeFont> MakeCollectionFont(FontIdentity identity) {
  return std::make_unique<CollectionFont>(std::move(identity));
}

}  // namespace zel::pivra::marking
