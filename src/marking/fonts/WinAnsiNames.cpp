#include "marking/fonts/WinAnsiNames.h"

namespace zel::pivra::marking {

const std::array<std::string_view, 256>& WinAnsiGlyphNames() {
  // clang-format off
  static constexpr std::array<std::string_view, 256> kNames = {
      "", "", "", "", "", "", "", "",  // 0x00
      "", "", "", "", "", "", "", "",  // 0x08
      "", "", "", "", "", "", "", "",  // 0x10
      "", "", "", "", "", "", "", "",  // 0x18
      "space", "exclam", "quotedbl", "numbersign", "dollar", "percent", "ampersand", "quotesingle",  // 0x20
      "parenleft", "parenright", "asterisk", "plus", "comma", "hyphen", "period", "slash",  // 0x28
      "zero", "one", "two", "three", "four", "five", "six", "seven",  // 0x30
      "eight", "nine", "colon", "semicolon", "less", "equal", "greater", "question",  // 0x38
      "at", "A", "B", "C", "D", "E", "F", "G",  // 0x40
      "H", "I", "J", "K", "L", "M", "N", "O",  // 0x48
      "P", "Q", "R", "S", "T", "U", "V", "W",  // 0x50
      "X", "Y", "Z", "bracketleft", "backslash", "bracketright", "asciicircum", "underscore",  // 0x58
      "grave", "a", "b", "c", "d", "e", "f", "g",  // 0x60
      "h", "i", "j", "k", "l", "m", "n", "o",  // 0x68
      "p", "q", "r", "s", "t", "u", "v", "w",  // 0x70
      "x", "y", "z", "braceleft", "bar", "braceright", "asciitilde", "",  // 0x78
      "Euro", "", "quotesinglbase", "florin", "quotedblbase", "ellipsis", "dagger", "daggerdbl",  // 0x80
      "circumflex", "perthousand", "Scaron", "guilsinglleft", "OE", "", "Zcaron", "",  // 0x88
      "", "quoteleft", "quoteright", "quotedblleft", "quotedblright", "bullet", "endash", "emdash",  // 0x90
      "tilde", "trademark", "scaron", "guilsinglright", "oe", "", "zcaron", "Ydieresis",  // 0x98
      "space", "exclamdown", "cent", "sterling", "currency", "yen", "brokenbar", "section",  // 0xa0
      "dieresis", "copyright", "ordfeminine", "guillemotleft", "logicalnot", "hyphen", "registered", "macron",  // 0xa8
      "degree", "plusminus", "twosuperior", "threesuperior", "acute", "mu", "paragraph", "periodcentered",  // 0xb0
      "cedilla", "onesuperior", "ordmasculine", "guillemotright", "onequarter", "onehalf", "threequarters", "questiondown",  // 0xb8
      "Agrave", "Aacute", "Acircumflex", "Atilde", "Adieresis", "Aring", "AE", "Ccedilla",  // 0xc0
      "Egrave", "Eacute", "Ecircumflex", "Edieresis", "Igrave", "Iacute", "Icircumflex", "Idieresis",  // 0xc8
      "Eth", "Ntilde", "Ograve", "Oacute", "Ocircumflex", "Otilde", "Odieresis", "multiply",  // 0xd0
      "Oslash", "Ugrave", "Uacute", "Ucircumflex", "Udieresis", "Yacute", "Thorn", "germandbls",  // 0xd8
      "agrave", "aacute", "acircumflex", "atilde", "adieresis", "aring", "ae", "ccedilla",  // 0xe0
      "egrave", "eacute", "ecircumflex", "edieresis", "igrave", "iacute", "icircumflex", "idieresis",  // 0xe8
      "eth", "ntilde", "ograve", "oacute", "ocircumflex", "otilde", "odieresis", "divide",  // 0xf0
      "oslash", "ugrave", "uacute", "ucircumflex", "udieresis", "yacute", "thorn", "ydieresis",  // 0xf8
  };
  // clang-format on
  return kNames;
}

}  // namespace zel::pivra::marking
