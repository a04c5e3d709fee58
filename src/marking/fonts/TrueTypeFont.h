// A font made from an installed face for the text of one operation: simple in WinAnsiEncoding, CID-keyed by
// glyph index, or CID-keyed in a CJK character collection. Each records the characters it is asked for, measures
// them, and writes its PDF objects once every character of the text has been recorded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "marking/fonts/FontKinds.h"
#include "marking/fonts/TrueTypeSubset.h"
#include "platform/InstalledFont.h"
#include "processor/writing/CObjectsWriter.h"

namespace zel::pivra::marking {

struct FontIdentity {
  const platform::InstalledFont* face = nullptr;
  std::string baseName;  // the PostScript name, or the family's, without spaces
  FontStyle style;
  std::uint8_t charset = 0;
  FontKind kind = FontKind::kIdentity;
  EmbedMode embed;
  std::string subsetTag;  // six letters
};

class TrueTypeFont {
 public:
  virtual ~TrueTypeFont() = default;
  // Writes the font's objects, its dictionary last, and returns the dictionary's number.
  virtual std::uint32_t WriteFontObjects(processor::CObjectsWriter& writer) = 0;
  // The advance width in thousandths of the em.
  virtual std::int32_t CharWidth(char16_t unit) = 0;
  // The bytes of the character inside a string operand, which the delimiters enclose.
  virtual std::string EncodeChar(char16_t unit) = 0;
  virtual char OpenDelimiter() const { return '<'; }
  virtual char CloseDelimiter() const { return '>'; }

 protected:
  TrueTypeFont(FontIdentity identity, std::unique_ptr<TrueTypeSubset> program)
      : identity_(std::move(identity)), program_(std::move(program)) {}

  // BaseFont and FontName: the subset tag, "+" and the base name for a subset font, the base name otherwise.
  std::string PdfName() const;

  FontIdentity identity_;
  std::unique_ptr<TrueTypeSubset> program_;  // null when no program is embedded
};

// A simple TrueType font in WinAnsiEncoding (ISO 32000-1, 9.6.3).
std::unique_ptr<TrueTypeFont> MakeSimpleTrueTypeFont(FontIdentity identity, std::unique_ptr<TrueTypeSubset> program);
// A Type0 font over a CIDFontType2 whose CIDs are the glyph indices of its embedded program (9.7.4).
std::unique_ptr<TrueTypeFont> MakeGlyphIndexFont(FontIdentity identity, std::unique_ptr<TrueTypeSubset> program);
// A Type0 font whose CIDs are those of a CJK character collection, without a program (9.7.5.2).
std::unique_ptr<TrueTypeFont> MakeCollectionFont(FontIdentity identity);

}  // namespace zel::pivra::marking
