/*
 * Decides how text in an installed face is stored in the file, then codes and measures its
 * characters. SelectFont finds the face, lets Choose weigh the style, the caller's options, the
 * embedding rights and the text, and builds one of three kinds of font or falls back to Helvetica.
 * It must run first, because EncodeString and GetCharWidth work on the font it leaves behind. The
 * subset program read while choosing is kept in a member and handed to the font that embeds it.
 */
#include "marking/fonts/FontsWriter.h"

#include <algorithm>

#include "marking/ObjectText.h"
#include "marking/fonts/AdobeCMaps.h"
#include "marking/fonts/FontData.h"
#include "marking/fonts/FontText.h"
#include "marking/fonts/StandardFont.h"
#include "marking/fonts/SubsetTag.h"
#include "processor/core/SingleByteText.h"

namespace zel::pivra::marking {

namespace {

// The number that the font's subset tag and a nameless font's name are made from.
constexpr std::uint32_t kResourceNumber = 15;
// Stands in for a character without a code, both when coding and when measuring, so that the width
// matches what is drawn.
constexpr std::uint8_t kNoWinAnsiCode = '!';

// A code of 0 means that the character has none. Empty text passes.
bool IsWinAnsiText(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t unit) { return processor::UnicodeToSingleByteCode(unit); });
}

// The character set may differ from the one asked for: Johab becomes Hangul, so that both share
// Korea1.
struct Collection {
  FontKind kind;
  std::uint8_t charset;
};

// The collection a font of the character set names; Japan1 for any set when the style allows it.
std::optional<Collection> CollectionFor(std::uint8_t charset, FontStyle style) {
  switch (charset) {
    case kShiftJisCharset:
      return Collection{FontKind::kJapan1, charset};
    case kHangulCharset:
    case kJohabCharset:
      return Collection{FontKind::kKorea1, kHangulCharset};
    case kGb2312Charset:
      return Collection{FontKind::kGB1, charset};
    case kBig5Charset:
      return Collection{FontKind::kCNS1, charset};
    default:
      if (style.Has(FontStyleBit::kJapaneseForAnyCharset)) return Collection{FontKind::kJapan1, kShiftJisCharset};
      return std::nullopt;
  }
}

// Faces whose programs are always embedded and subset, whatever the caller allowed.
bool IsAlwaysEmbedded(FontKind kind, std::string_view baseName) {
  return (kind == FontKind::kWinAnsi && baseName == "CenturyOldstyle") ||
         (kind == FontKind::kGB1 && baseName == "JSHSMinchoU-W3-WIN-RKSJ-H");
}

}  // namespace

// A cleaned PostScript name holds no spaces, so the erasing matters for the family name: "Times
// New Roman" becomes "TimesNewRoman".
std::string GetFontBaseName(std::u16string_view face, const platform::InstalledFont& font) {
  if (IsEudcFaceName(face)) return "EUDC";
  std::string name = GetFontPostScriptName(font);
  if (name.empty()) name = font.FamilyName();
  std::erase(name, ' ');
  return name;
}

// Embed bits of 0 mean that no program goes into the file. When standard is set, SelectFont
// ignores the other fields.
struct FontsWriter::Choice {
  FontKind kind = FontKind::kIdentity;
  EmbedMode embed;
  std::uint8_t charset = 0;
  bool standard = false;
};

// The rights are checked first, so a forbidden face is not read. An empty optional means the
// program has not been tried, a null pointer inside it that it could not be read; either way a
// face is read once per selection.
bool FontsWriter::CanEmbed(const platform::InstalledFont& face) {
  if (!IsEmbeddable(GetEmbeddingRights(face))) return false;
  // A program the subsetter cannot read is not embedded at all, rather than embedded empty or broken.
  if (!program_) program_ = TrueTypeSubset::Create(face);
  return *program_ != nullptr;
}

// Call this only after CanEmbed has agreed, since the embedded bit is set unconditionally. With
// subsetting and CID keys allowed and the rights permitting, the bits are 2 + 1 + 4 = 7.
EmbedMode FontsWriter::EmbedModeFor(const platform::InstalledFont& face) {
  EmbedMode mode;
  mode.Add(EmbedBit::kEmbedded);
  if (options_.Has(FontOption::kSubset) && IsSubsettable(GetEmbeddingRights(face))) mode.Add(EmbedBit::kSubset);
  if (options_.Has(FontOption::kCidKeyed)) mode.Add(EmbedBit::kCidKeyed);
  return mode;
}

// The kind starts as identity and moves away from it only for text given as characters. Glyph
// indices thus end up either embedded or in the standard font.
FontsWriter::Choice FontsWriter::Choose(const platform::InstalledFont& face, std::string_view baseName, FontStyle style,
                                        std::uint8_t charset, std::u16string_view text) {
  Choice choice;
  choice.charset = charset;
  const bool neverEmbed = style.Has(FontStyleBit::kNeverEmbed);
  if (options_.Has(FontOption::kEmbed) && !neverEmbed && CanEmbed(face)) choice.embed = EmbedModeFor(face);
  if (!style.Has(FontStyleBit::kGlyphIndices)) {
    if (!style.Has(FontStyleBit::kJapaneseForAnyCharset) && IsWinAnsiText(text)) choice.kind = FontKind::kWinAnsi;
    if (choice.embed.bits == 0) {
      const auto collection = choice.kind == FontKind::kIdentity ? CollectionFor(charset, style) : std::nullopt;
      // When embedding is ruled out by the style, the collection is taken without checking
      // coverage, because the alternative below is the standard font.
      if (collection && (neverEmbed || IsTextCoveredByAdobeCMap(collection->kind, text, WritingMode::kHorizontal))) {
        choice.kind = collection->kind;
        choice.charset = collection->charset;
      }
      // This tests the kind settled just above, so it has to follow the choice of collection.
      // Setting the bits here also keeps the last step from running.
      if (IsAlwaysEmbedded(choice.kind, baseName) && CanEmbed(face)) {
        choice.kind = FontKind::kIdentity;
        choice.embed.bits = 0x7;
      }
    }
  }
  if (choice.kind == FontKind::kIdentity && choice.embed.bits == 0) {
    // Text that no simple font or collection can show is embedded whatever the caller allowed, unless the
    // licence or the program forbids it; then it falls back to Helvetica.
    if (neverEmbed || !CanEmbed(face)) {
      choice.standard = true;
    } else {
      // Subsetting follows the rights alone here, not the caller's options.
      const bool subset = IsSubsettable(GetEmbeddingRights(face));
      choice.embed.bits = static_cast<std::uint16_t>(subset ? 0x3 : 0x2);
      if (options_.Has(FontOption::kCidKeyed)) choice.embed.Add(EmbedBit::kCidKeyed);
    }
  }
  return choice;
}

std::uint32_t FontsWriter::SelectFont(std::u16string_view face, FontStyle style, std::uint8_t charset,
                                      std::u16string_view text) {
  // Clears the previous selection first. The program belongs to the previous face, and CanEmbed
  // would otherwise answer for that one.
  font_.reset();
  standard_ = false;
  program_.reset();
  const platform::InstalledFont* installed = fonts_.Find(face, style, charset);
  if (!installed) return SelectStandardFont();
  std::string baseName = GetFontBaseName(face, *installed);
  const Choice choice = Choose(*installed, baseName, style, charset, text);
  if (choice.standard) return SelectStandardFont();
  kind_ = choice.kind;
  embed_ = choice.embed;
  // Made once and reused by later selections of this writer.
  if (subsetTag_.empty()) subsetTag_ = NewSubsetTag();
  FontIdentity identity{installed,
                        std::move(baseName),
                        style,
                        choice.charset,
                        choice.kind,
                        choice.embed,
                        MakeSubsetTag(subsetTag_, kResourceNumber)};
  if (identity.baseName.empty()) identity.baseName = "Font" + std::to_string(kResourceNumber);
  std::unique_ptr<TrueTypeSubset> program;
  // The move leaves a null pointer in the member, which CanEmbed would take for an unreadable
  // program until the next selection resets it.
  if (choice.embed.Has(EmbedBit::kEmbedded) && program_) program = std::move(*program_);
  // A WinAnsi choice that is embedded with CID keys goes to the glyph index font, though Kind()
  // still reports WinAnsi.
  if (choice.kind != FontKind::kIdentity && choice.kind != FontKind::kWinAnsi) {
    font_ = MakeCollectionFont(std::move(identity));
  } else if (choice.kind == FontKind::kWinAnsi && !choice.embed.Has(EmbedBit::kCidKeyed)) {
    font_ = MakeSimpleTrueTypeFont(std::move(identity), std::move(program));
  } else {
    font_ = MakeGlyphIndexFont(std::move(identity), std::move(program));
  }
  // The codes are thrown away; the calls make the font record its characters, from which the
  // subset, widths and ToUnicode map are written. A character first coded after WriteFontObjects
  // would be missing from them.
  for (const char16_t unit : text) font_->EncodeChar(unit);
  return font_->WriteFontObjects(writer_);
}

// With no font object held, the delimiters fall back to parentheses, which suit the escaped bytes
// that EncodeString gives.
std::uint32_t FontsWriter::SelectStandardFont() {
  font_.reset();
  standard_ = true;
  kind_ = FontKind::kWinAnsi;
  embed_ = {};
  return WriteNewObject(writer_, "<<\n/Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding\n>>");
}

std::string FontsWriter::EncodeString(char16_t unit) {
  if (standard_) {
    const std::uint8_t code = processor::UnicodeToSingleByteCode(unit);
    return EscapedByte(code != 0 ? code : kNoWinAnsiCode);
  }
  return font_ ? font_->EncodeChar(unit) : std::string(1, static_cast<char>(kNoWinAnsiCode));
}

std::int32_t FontsWriter::GetCharWidth(char16_t unit) {
  if (standard_) {
    // The width of what is drawn: "!" for a character without a code.
    const std::uint8_t code = processor::UnicodeToSingleByteCode(unit);
    return GetStandardFont(processor::prcDefaultFont::kHelvetica).widths[code != 0 ? code : kNoWinAnsiCode];
  }
  return font_ ? font_->CharWidth(unit) : -1;
}

}  // namespace zel::pivra::marking
