// Draws Unicode text in an installed font: chooses how the font goes into the file (one of the standard fonts,
// a simple TrueType font, a CID-keyed font over glyph indices, or a font of a CJK character collection), writes its
// objects, then codes each character for a string operand and measures it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "marking/fonts/FontKinds.h"
#include "marking/fonts/InstalledFonts.h"
#include "marking/fonts/TrueTypeFont.h"
#include "processor/writing/CObjectsWriter.h"

namespace zel::pivra::marking {

class FontsWriter {
 public:
  FontsWriter(processor::CObjectsWriter& writer, InstalledFonts& fonts, FontOptions options)
      : writer_(writer), fonts_(fonts), options_(options) {}

  // Makes the font for the face and the text, writes its objects now and returns its dictionary's number. The
  // text holds every character that will be coded and measured.
  std::uint32_t SelectFont(std::u16string_view face, FontStyle style, std::uint8_t charset, std::u16string_view text);

  // The bytes of one character in the selected font, to stand between the delimiters; "!" before a selection.
  std::string EncodeString(char16_t unit);
  // Its advance width in thousandths of the em; -1 before a selection.
  std::int32_t GetCharWidth(char16_t unit);
  char GetOpenDelimiter() const { return font_ ? font_->OpenDelimiter() : '('; }
  char GetCloseDelimiter() const { return font_ ? font_->CloseDelimiter() : ')'; }

  // What SelectFont chose: for callers that report it, and for tests.
  FontKind Kind() const { return kind_; }
  EmbedMode Embedding() const { return embed_; }
  bool UsesStandardFont() const { return standard_; }

 private:
  struct Choice;
  Choice Choose(const platform::InstalledFont& face, std::string_view baseName, FontStyle style, std::uint8_t charset,
                std::u16string_view text);
  bool CanEmbed(const platform::InstalledFont& face);
  EmbedMode EmbedModeFor(const platform::InstalledFont& face);
  std::uint32_t SelectStandardFont();

  processor::CObjectsWriter& writer_;
  InstalledFonts& fonts_;
  FontOptions options_;
  std::unique_ptr<TrueTypeFont> font_;
  bool standard_ = false;
  FontKind kind_ = FontKind::kWinAnsi;
  EmbedMode embed_;
  std::string subsetTag_;
  // The program of the face being chosen, read once: whether it can be read decides whether it can be embedded.
  std::optional<std::unique_ptr<TrueTypeSubset>> program_;
};

// The base name of a face: "EUDC" for the end-user-defined characters, else its PostScript name, else its
// family name, without spaces; empty when it has neither.
std::string GetFontBaseName(std::u16string_view face, const platform::InstalledFont& font);

}  // namespace zel::pivra::marking
