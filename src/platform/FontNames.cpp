#include "platform/FontNames.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace zel::pivra::platform {

std::vector<FaceName> InstalledFaceNames() {
  std::vector<FaceName> names;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return names;
  std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> owner(config, &FcConfigDestroy);
  std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), &FcPatternDestroy);
  std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
      FcObjectSetBuild(FC_FAMILY, FC_POSTSCRIPT_NAME, nullptr), &FcObjectSetDestroy);
  if (!pattern || !objects) return names;
  std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> set(FcFontList(config, pattern.get(), objects.get()),
                                                              &FcFontSetDestroy);
  if (!set) return names;
  for (int i = 0; i < set->nfont; ++i) {
    FcChar8* family = nullptr;
    FcChar8* postScript = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch || !family) continue;
    FaceName name;
    name.family = reinterpret_cast<const char*>(family);
    if (FcPatternGetString(set->fonts[i], FC_POSTSCRIPT_NAME, 0, &postScript) == FcResultMatch && postScript)
      name.postScriptName = reinterpret_cast<const char*>(postScript);
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace zel::pivra::platform
