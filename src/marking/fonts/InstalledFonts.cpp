/*
 * Finds and opens faces through two caches, one from request to face and one from file location to
 * opened font. Different requests that lead to the same location share one font. The second cache
 * owns the fonts, so the pointers handed out are valid as long as this object lives.
 */
#include "marking/fonts/InstalledFonts.h"

#include "marking/fonts/FontData.h"
#include "platform/EudcSettings.h"
#include "processor/core/TextConversion.h"

namespace zel::pivra::marking {

namespace {

using platform::FontCharset;

// The code page whose end-user-defined characters a character set uses; Japanese for the sets that have none.
unsigned EudcCodePage(std::uint8_t charset) {
  // A code page of 0 means the set has none.
  const unsigned codePage = CharsetToCodePage(charset);
  return codePage == 0 ? 932 : codePage;
}

platform::FontRequest MakeRequest(std::u16string_view face, FontStyle style, std::uint8_t charset) {
  platform::FontRequest request;
  request.family = processor::WideToUtf8(face);
  request.weight = style.Has(FontStyleBit::kBold) ? platform::FontWeight::kBold : platform::FontWeight::kRegular;
  request.slant = style.Has(FontStyleBit::kItalic) ? platform::FontSlant::kItalic : platform::FontSlant::kUpright;
  request.pitch = style.Has(FontStyleBit::kFixedPitch) ? platform::FontPitch::kFixed : platform::FontPitch::kVariable;
  request.generic = style.Has(FontStyleBit::kSerif) ? platform::FontGeneric::kSerif : platform::FontGeneric::kSansSerif;
  request.charset = static_cast<FontCharset>(charset);
  return request;
}

}  // namespace

bool IsEudcFaceName(std::u16string_view face) { return face == u"EUDC" || face == u"eudc"; }

const platform::InstalledFont* InstalledFonts::Find(std::u16string_view face, FontStyle style, std::uint8_t charset) {
  // The key holds all style bits, even those that MakeRequest does not use.
  const Request key{std::u16string(face), style.bits, charset};
  if (const auto found = found_.find(key); found != found_.end()) return found->second;
  const platform::InstalledFont* font = nullptr;
  if (IsEudcFaceName(face)) {
    if (const auto path = platform::FindEudcFontFile(EudcCodePage(charset))) font = Open({*path, 0});
  }
  // Also reached when the user's font is absent or did not open.
  if (!font) {
    if (const auto location = finder_.Find(MakeRequest(face, style, charset))) font = Open(*location);
  }
  // A null result is remembered too, so a failed search is not repeated.
  found_.emplace(key, font);
  return font;
}

const platform::InstalledFont* InstalledFonts::Open(const platform::FontLocation& location) {
  // The entry is added before opening, so a location that gave null is not opened again.
  auto [entry, added] = opened_.try_emplace(location);
  if (added) entry->second = platform::InstalledFont::Open(location);
  return entry->second.get();
}

}  // namespace zel::pivra::marking
