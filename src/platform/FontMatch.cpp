/*
 * Turns a request for a font into the path and index of an installed file, by way of Fontconfig.
 * Find loads a configuration once, builds a pattern from the request, lets the configuration
 * rewrite it, and takes the first TrueType face from the sorted candidates. The helpers use the
 * function table unchecked, which holds because Find returns early when the library is absent.
 */
#include "platform/FontMatch.h"

#include <memory>
#include <string_view>

#include "platform/FontLibraries.h"

namespace zel::pivra::platform {

namespace {

// unique_ptr skips its deleter for a null pointer, so this runs just for a pattern that came from
// the loaded library.
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { Fontconfig()->FcPatternDestroy(pattern); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* set) const { Fontconfig()->FcFontSetDestroy(set); }
};

// Fontconfig reads up to a zero byte, which a string_view does not promise, so text passed here
// must be a literal or come from a std::string.
const FcChar8* Text(std::string_view text) { return reinterpret_cast<const FcChar8*>(text.data()); }

// The language whose script a substitute must cover, for the sets of the CJK scripts that families are chosen by.
const char* LanguageOf(FontCharset charset) {
  switch (charset) {
    case FontCharset::kJapanese:
      return "ja";
    case FontCharset::kKorean:
    case FontCharset::kKoreanJohab:
      return "ko";
    case FontCharset::kSimplifiedChinese:
      return "zh-cn";
    case FontCharset::kTraditionalChinese:
      return "zh-tw";
    default:
      return nullptr;
  }
}

std::unique_ptr<FcPattern, PatternDeleter> MakePattern(const FontRequest& request) {
  // Families are added in order of preference, since Fontconfig ranks earlier values higher. A
  // fixed-pitch serif request for "Foo" gives "Foo", "monospace", "serif".
  std::unique_ptr<FcPattern, PatternDeleter> pattern(Fontconfig()->FcPatternCreate());
  if (!pattern) return pattern;
  const std::string family = request.family;  // zero-terminated
  Fontconfig()->FcPatternAddString(pattern.get(), FC_FAMILY, Text(family));
  if (request.pitch == FontPitch::kFixed) Fontconfig()->FcPatternAddString(pattern.get(), FC_FAMILY, Text("monospace"));
  Fontconfig()->FcPatternAddString(pattern.get(), FC_FAMILY,
                                   Text(request.generic == FontGeneric::kSerif ? "serif" : "sans-serif"));
  Fontconfig()->FcPatternAddInteger(pattern.get(), FC_WEIGHT,
                                    request.weight == FontWeight::kBold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  Fontconfig()->FcPatternAddInteger(pattern.get(), FC_SLANT,
                                    request.slant == FontSlant::kItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  if (request.pitch == FontPitch::kFixed) Fontconfig()->FcPatternAddInteger(pattern.get(), FC_SPACING, FC_MONO);
  if (const char* language = LanguageOf(request.charset))
    Fontconfig()->FcPatternAddString(pattern.get(), FC_LANG, Text(language));
  // This is a preference that influences the sorting, not a filter, so TrueTypeFace still has to
  // check each result.
  Fontconfig()->FcPatternAddString(pattern.get(), FC_FONTFORMAT, Text("TrueType"));
  return pattern;
}

// A face of TrueType outlines that is a face of its file, not an instance of a variable font.
std::optional<FontLocation> TrueTypeFace(FcPattern* font) {
  FcChar8* format = nullptr;
  FcChar8* file = nullptr;
  int index = 0;
  FcBool outline = FcFalse;
  if (Fontconfig()->FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch ||
      std::string_view(reinterpret_cast<const char*>(format)) != "TrueType") {
    return std::nullopt;
  }
  // A missing outline property is accepted; just an explicit false rules the face out. A missing
  // format, by contrast, has already rejected it above.
  if (Fontconfig()->FcPatternGetBool(font, FC_OUTLINE, 0, &outline) == FcResultMatch && !outline) return std::nullopt;
  if (Fontconfig()->FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  if (Fontconfig()->FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  // Fontconfig keeps the face number in the low 16 bits and a variable font's instance in the bits
  // above. Index 2 is the third face of a collection and passes; 0x10000 is the first named
  // instance of face 0 and is refused.
  if (index < 0 || (index >> 16) != 0) return std::nullopt;
  return FontLocation{reinterpret_cast<const char*>(file), static_cast<std::uint32_t>(index)};
}

}  // namespace

// Owns the configuration; config stays null when loading it failed, and then there is nothing to
// destroy.
struct FontFinder::Configuration {
  FcConfig* config = nullptr;
  Configuration() = default;
  Configuration(const Configuration&) = delete;
  Configuration& operator=(const Configuration&) = delete;
  ~Configuration() {
    if (config) Fontconfig()->FcConfigDestroy(config);
  }
};

FontFinder::FontFinder() = default;
FontFinder::~FontFinder() = default;

std::optional<FontLocation> FontFinder::Find(const FontRequest& request) {
  if (!Fontconfig()) return std::nullopt;
  // A configuration of its own, not the process's current one: another user of the library in the process keeps
  // its own, and everything this one holds is released with it.
  if (!configuration_) {
    // The holder is set before the load, so a failed load leaves a null config behind and later
    // searches return at once instead of loading again.
    configuration_ = std::make_unique<Configuration>();
    configuration_->config = Fontconfig()->FcInitLoadConfigAndFonts();
  }
  FcConfig* config = configuration_->config;
  if (!config) return std::nullopt;
  const auto pattern = MakePattern(request);
  if (!pattern) return std::nullopt;
  // Both substitutions must precede the sort: the first applies the configuration's rules, such as
  // family aliases, and the second fills in the properties still unset.
  if (!Fontconfig()->FcConfigSubstitute(config, pattern.get(), FcMatchPattern)) return std::nullopt;
  Fontconfig()->FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  const std::unique_ptr<FcFontSet, FontSetDeleter> sorted(
      Fontconfig()->FcFontSort(config, pattern.get(), FcTrue, nullptr, &result));
  if (!sorted) return std::nullopt;
  // Best match first, so the first usable face wins. The strings in the patterns belong to the
  // set; FontLocation copies the path and so outlives it.
  for (int i = 0; i < sorted->nfont; ++i) {
    if (auto found = TrueTypeFace(sorted->fonts[i])) return found;
  }
  return std::nullopt;
}

}  // namespace zel::pivra::platform
