// Fontconfig and FreeType, loaded the first time that a font is looked for.
//
// Most operations never touch an installed font, and a process that runs one of them should not pay for
// loading and relocating two libraries and the four that they pull in. The calls are the libraries' own,
// reached through tables that are filled once per process.
#pragma once

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

namespace zel::pivra::platform {

#define PIVRA_FONTCONFIG_CALLS(X) \
  X(FcInitLoadConfigAndFonts)     \
  X(FcConfigDestroy)              \
  X(FcConfigSubstitute)           \
  X(FcDefaultSubstitute)          \
  X(FcFontList)                   \
  X(FcFontSort)                   \
  X(FcFontSetDestroy)             \
  X(FcObjectSetBuild)             \
  X(FcObjectSetDestroy)           \
  X(FcPatternCreate)              \
  X(FcPatternDestroy)             \
  X(FcPatternAddInteger)          \
  X(FcPatternAddString)           \
  X(FcPatternGetBool)             \
  X(FcPatternGetInteger)          \
  X(FcPatternGetString)

#define PIVRA_FREETYPE_CALLS(X) \
  X(FT_Init_FreeType)           \
  X(FT_Done_FreeType)           \
  X(FT_New_Face)                \
  X(FT_Done_Face)               \
  X(FT_Select_Charmap)          \
  X(FT_Get_Char_Index)          \
  X(FT_Get_Advance)             \
  X(FT_Get_Sfnt_Table)          \
  X(FT_Load_Sfnt_Table)         \
  X(FT_Sfnt_Table_Info)

// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument names a function and the member that holds it
#define PIVRA_FONT_CALL_MEMBER(name) decltype(&::name) name = nullptr;

struct FontconfigCalls {
  PIVRA_FONTCONFIG_CALLS(PIVRA_FONT_CALL_MEMBER)
};

struct FreetypeCalls {
  PIVRA_FREETYPE_CALLS(PIVRA_FONT_CALL_MEMBER)
};

#undef PIVRA_FONT_CALL_MEMBER

// The library's calls, or null when it cannot be loaded: then no installed font is found, as on a system
// without fonts. Both stay loaded until the process ends.
const FontconfigCalls* Fontconfig();
const FreetypeCalls* Freetype();

}  // namespace zel::pivra::platform
