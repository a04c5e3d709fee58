// Shown strings as glyphs (ISO 32000-1, 9.4.3): codes, their texts and their widths.
#include <algorithm>

#include "content/fonts/FontRecord.h"

namespace zel::pivra::content {

namespace {

void AppendUnits(std::u16string_view text, DecodedGlyph& glyph, DecodedText& out) {
  glyph.firstUnit = static_cast<std::uint32_t>(out.units.size());
  for (const char16_t unit : text) {
    // U+0000 and U+FFFF are no characters: they never reach the text.
    if (unit != 0 && unit != 0xFFFF) out.units.push_back(unit);
  }
  glyph.unitCount = static_cast<std::uint16_t>(out.units.size() - glyph.firstUnit);
}

}  // namespace

void FontRecord::Decode(std::string_view codes, DecodedText& out) const {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(codes.data());
  if (!IsType0()) {
    out.glyphs.reserve(out.glyphs.size() + codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
      const std::uint8_t code = bytes[i];
      DecodedGlyph glyph;
      glyph.code = code;
      glyph.width = widths[code];
      const TextSpan span = codeText[code];
      glyph.firstUnit = static_cast<std::uint32_t>(out.units.size());
      glyph.unitCount = static_cast<std::uint16_t>(span.length);
      out.units.append(codeUnits, span.offset, span.length);
      out.glyphs.push_back(glyph);
    }
    return;
  }
  const CMap* spaces = cmap ? cmap : (embeddedSpaces.Empty() ? nullptr : &embeddedSpaces);
  for (std::size_t i = 0; i < codes.size();) {
    const std::size_t available = codes.size() - i;
    const int length =
        spaces ? spaces->CodeLength(bytes + i, available) : static_cast<int>(std::min<std::size_t>(2, available));
    std::uint32_t code = 0;
    for (int k = 0; k < length; ++k) code = (code << 8) | bytes[i + static_cast<std::size_t>(k)];
    i += static_cast<std::size_t>(std::max(length, 1));
    // ISO 32000-1, 9.7.6.3: a code the CMap does not map shows CID 0.
    auto cid = static_cast<std::int32_t>(code);
    if (cmap) {
      cid = cmap->Lookup(code, length);
      if (cid < 0 && horizontalCmap) cid = horizontalCmap->Lookup(code, length);
      cid = std::max(cid, 0);
    }
    DecodedGlyph glyph;
    glyph.code = code;
    glyph.codeLength = static_cast<std::uint8_t>(length);
    glyph.width =
        static_cast<std::size_t>(cid) < cidWidths.size() ? cidWidths[static_cast<std::size_t>(cid)] : defaultCID.w0;
    if (vertical) {
      glyph.vertical = defaultCID;
      glyph.vertical.vx = glyph.width / 2;
      const auto found = std::lower_bound(cidVertical.begin(), cidVertical.end(), static_cast<std::uint32_t>(cid),
                                          [](const auto& entry, std::uint32_t key) { return entry.first < key; });
      if (found != cidVertical.end() && found->first == static_cast<std::uint32_t>(cid)) {
        glyph.vertical.w1 = found->second.w1;
        glyph.vertical.vx = found->second.vx;
        glyph.vertical.vy = found->second.vy;
      }
    }
    std::u16string_view text;
    // The numbers of a ToUnicode map serve only a font whose collection has no table of its own (Adobe-Identity
    // among them): a table reads the CIDs of its collection better than their codes taken as units do.
    if (!toUnicode.Find(code, length, text)) {
      if (cidText)
        text = cidText->Find(static_cast<std::uint32_t>(cid));
      else
        toUnicode.FindNumbered(code, length, text);
    }
    AppendUnits(text, glyph, out);
    out.glyphs.push_back(glyph);
  }
}

}  // namespace zel::pivra::content
