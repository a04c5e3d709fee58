/*
 * Lists the family and PostScript name of the installed faces through Fontconfig. It loads a
 * configuration for this one call, asks for two properties of every font, and copies the strings
 * out before the lists are freed. Failure at any step gives an empty list, not an error.
 */
#include "platform/FontNames.h"

#include <memory>

#include "platform/FontLibraries.h"

namespace zel::pivra::platform {

std::vector<FaceName> InstalledFaceNames() {
  std::vector<FaceName> names;
  const FontconfigCalls* fc = Fontconfig();
  if (!fc) return names;
  FcConfig* config = fc->FcInitLoadConfigAndFonts();
  if (!config) return names;
  // Declared first among the owners and so destroyed last, after the font set listed from this
  // configuration.
  std::unique_ptr<FcConfig, decltype(fc->FcConfigDestroy)> owner(config, fc->FcConfigDestroy);
  // A pattern without properties matches every font; the object set below limits what is returned
  // for each.
  std::unique_ptr<FcPattern, decltype(fc->FcPatternDestroy)> pattern(fc->FcPatternCreate(), fc->FcPatternDestroy);
  std::unique_ptr<FcObjectSet, decltype(fc->FcObjectSetDestroy)> objects(
      fc->FcObjectSetBuild(FC_FAMILY, FC_POSTSCRIPT_NAME, nullptr), fc->FcObjectSetDestroy);
  if (!pattern || !objects) return names;
  std::unique_ptr<FcFontSet, decltype(fc->FcFontSetDestroy)> set(fc->FcFontList(config, pattern.get(), objects.get()),
                                                                 fc->FcFontSetDestroy);
  if (!set) return names;
  for (int i = 0; i < set->nfont; ++i) {
    FcChar8* family = nullptr;
    FcChar8* postScript = nullptr;
    // A face without a family is left out, whereas one without a PostScript name is kept with that
    // name empty.
    if (fc->FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch || !family) continue;
    FaceName name;
    name.family = reinterpret_cast<const char*>(family);
    if (fc->FcPatternGetString(set->fonts[i], FC_POSTSCRIPT_NAME, 0, &postScript) == FcResultMatch && postScript)
      name.postScriptName = reinterpret_cast<const char*>(postScript);
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace zel::pivra::platform
