/*
 * Loads Fontconfig and FreeType with dlopen and hands out their functions as tables of pointers.
 * Load opens a library by its soname and fills one table, and Fontconfig and Freetype each keep
 * the outcome in a static local. A failed load is therefore remembered like a good one and not
 * tried again.
 */
#include "platform/FontLibraries.h"

#include <dlfcn.h>

#include <optional>
#include <type_traits>

namespace zel::pivra::platform {

namespace {

// Every call of the table, or none: a library that lacks one of them is not the one built against.
template <class Calls, class Fill>
std::optional<Calls> Load(const char* soname, Fill fill) {
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library) return std::nullopt;
  Calls calls;
  bool complete = true;
  fill(calls, [&](auto& slot, const char* name) {
    slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(library, name));
    // One missing name leaves complete false for the rest of the fill, so a partly filled table is
    // dropped and its library closed.
    complete = complete && slot;
  });
  if (complete) return calls;
  dlclose(library);
  return std::nullopt;
}

#define PIVRA_FONT_CALL_FILL(name) bind(calls.name, #name);

}  // namespace

const FontconfigCalls* Fontconfig() {
  static const std::optional<FontconfigCalls> loaded = Load<FontconfigCalls>(
      PIVRA_FONTCONFIG_SONAME, [](FontconfigCalls& calls, auto bind) { PIVRA_FONTCONFIG_CALLS(PIVRA_FONT_CALL_FILL) });
  return loaded ? &*loaded : nullptr;
}

const FreetypeCalls* Freetype() {
  static const std::optional<FreetypeCalls> loaded = Load<FreetypeCalls>(
      PIVRA_FREETYPE_SONAME, [](FreetypeCalls& calls, auto bind) { PIVRA_FREETYPE_CALLS(PIVRA_FONT_CALL_FILL) });
  return loaded ? &*loaded : nullptr;
}

#undef PIVRA_FONT_CALL_FILL

}  // namespace zel::pivra::platform
