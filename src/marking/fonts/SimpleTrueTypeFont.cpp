// A simple TrueType font in WinAnsiEncoding, with or without its program (ISO 32000-1, 9.6.3).
#include <algorithm>
#include <array>
#include <set>

#include "marking/ObjectText.h"
#include "marking/fonts/FontObjects.h"
#include "marking/fonts/FontText.h"
#include "marking/fonts/TrueTypeFont.h"
#include "processor/core/SingleByteText.h"

namespace zel::pivra::marking {

namespace {

class SimpleTrueTypeFont final : public TrueTypeFont {
 public:
  SimpleTrueTypeFont(FontIdentity identity, std::unique_ptr<TrueTypeSubset> program)
      : TrueTypeFont(std::move(identity), std::move(program)) {
    MeasureCodes();
  }

  std::uint32_t WriteFontObjects(processor::CObjectsWriter& writer) override;
  std::int32_t CharWidth(char16_t unit) override { return widths_[processor::UnicodeToSingleByteCode(unit)]; }
  std::string EncodeChar(char16_t unit) override {
    used_.insert(unit);
    return EscapedByte(processor::UnicodeToSingleByteCode(unit));
  }
  char OpenDelimiter() const override { return '('; }
  char CloseDelimiter() const override { return ')'; }

 private:
  void MeasureCodes();
  std::uint32_t WriteWidths(processor::CObjectsWriter& writer) const;

  std::set<char16_t> used_;
  std::array<std::int32_t, 256> widths_{};
};

// Each code the advance of the face's glyph for its WinAnsi character; codes outside the face's range are 0.
void SimpleTrueTypeFont::MeasureCodes() {
  const platform::InstalledFont& face = *identity_.face;
  const unsigned first = std::min<unsigned>(face.Metrics().firstChar, 255);
  const unsigned last = std::min<unsigned>(face.Metrics().lastChar, 255);
  for (unsigned code = first; code <= last; ++code) {
    const char16_t character =
        code < 0x20 ? static_cast<char16_t>(code) : processor::ByteToSingleByteCode(static_cast<std::uint8_t>(code));
    widths_[code] = face.Advance(face.GlyphIndex(character));
  }
}

std::uint32_t SimpleTrueTypeFont::WriteWidths(processor::CObjectsWriter& writer) const {
  std::string text = "[\n";
  for (std::size_t code = 0; code < widths_.size(); ++code) {
    text += std::to_string(widths_[code]) + (code % 16 == 15 ? "\n" : " ");
  }
  text += "]\n";
  return WriteNewObject(writer, text);
}

std::uint32_t SimpleTrueTypeFont::WriteFontObjects(processor::CObjectsWriter& writer) {
  const std::uint32_t widths = WriteWidths(writer);
  std::uint32_t fontFile = 0;
  if (program_) {
    std::vector<std::uint16_t> glyphs;
    for (const char16_t unit : used_) glyphs.push_back(identity_.face->GlyphIndex(unit));
    fontFile = WriteFontFile2(writer, FontProgram(*program_, identity_.embed, glyphs));
    program_.reset();
  }
  const std::string name = PdfName();
  const std::uint32_t descriptor =
      WriteFontDescriptor(writer, {&identity_.face->Metrics(), identity_.style, fontFile, std::nullopt, name});
  return WriteNewObject(writer, "<<\n/Type /Font\n/Subtype /" +
                                    std::string(identity_.style.Has(FontStyleBit::kNeverEmbed) ? "Type1" : "TrueType") +
                                    "\n/BaseFont " + NameObject(name) +
                                    "\n/Encoding /WinAnsiEncoding\n/FirstChar 0\n/LastChar 255\n" + "/FontDescriptor " +
                                    Reference(descriptor) + "\n/Widths " + Reference(widths) + "\n>>");
}

}  // namespace

std::unique_ptr<TrueTypeFont> MakeSimpleTrueTypeFont(FontIdentity identity, std::unique_ptr<TrueTypeSubset> program) {
  return std::make_unique<SimpleTrueTypeFont>(std::move(identity), std::move(program));
}

}  // namespace zel::pivra::marking
