/*
 * Font and encoding objects are written to the update on first request and their numbers
 * remembered, so later requests return the same object. A remembered number of 0 means not yet
 * written. Helvetica depends on the encoding and pulls it in, whichever of the two a caller asks
 * for first.
 */
#include "marking/forms/WidgetFonts.h"

#include "marking/ObjectText.h"

namespace zel::pivra::marking {

namespace {

// A number sets the code of the name after it and further names count up from there:
// 24/breve/caron puts caron at 25. The codes are those of PDFDocEncoding, with bullet at 128 and
// Euro at 160. The enclosing brackets are added by Encoding().
constexpr std::string_view kDifferences =
    "/Differences[24/breve/caron/circumflex/dotaccent/hungarumlaut/ogonek/ring/tilde 39/quotesingle 96/grave "
    "128/bullet/dagger/daggerdbl/ellipsis/emdash/endash/florin/fraction/guilsinglleft/guilsinglright/minus/"
    "perthousand/quotedblbase/quotedblleft/quotedblright/quoteleft/quoteright/quotesinglbase/trademark/fi/fl/"
    "Lslash/OE/Scaron/Ydieresis/Zcaron/dotlessi/lslash/oe/scaron/zcaron 160/Euro 164/currency 166/brokenbar "
    "168/dieresis/copyright/ordfeminine 172/logicalnot/.notdef/registered/macron/degree/plusminus/twosuperior/"
    "threesuperior/acute/mu 183/periodcentered/cedilla/onesuperior/ordmasculine 188/onequarter/onehalf/"
    "threequarters 192/Agrave/Aacute/Acircumflex/Atilde/Adieresis/Aring/AE/Ccedilla/Egrave/Eacute/Ecircumflex/"
    "Edieresis/Igrave/Iacute/Icircumflex/Idieresis/Eth/Ntilde/Ograve/Oacute/Ocircumflex/Otilde/Odieresis/"
    "multiply/Oslash/Ugrave/Uacute/Ucircumflex/Udieresis/Yacute/Thorn/germandbls/agrave/aacute/acircumflex/"
    "atilde/adieresis/aring/ae/ccedilla/egrave/eacute/ecircumflex/edieresis/igrave/iacute/icircumflex/"
    "idieresis/eth/ntilde/ograve/oacute/ocircumflex/otilde/odieresis/divide/oslash/ugrave/uacute/ucircumflex/"
    "udieresis/yacute/thorn/ydieresis]/Type/Encoding";

}  // namespace

std::uint32_t WidgetFonts::ZapfDingbats() {
  if (dingbats_ == 0) {
    dingbats_ = WriteNewObject(writer_, "<<\n/Subtype/Type1/Name/ZaDb/BaseFont/ZapfDingbats/Type/Font>>");
  }
  return dingbats_;
}

std::uint32_t WidgetFonts::Encoding() {
  if (encoding_ == 0) encoding_ = WriteNewObject(writer_, "<<\n" + std::string(kDifferences) + ">>");
  return encoding_;
}

std::uint32_t WidgetFonts::Helvetica() {
  if (helvetica_ == 0) {
    // Asking first completes the encoding object, if it is new, before the font that refers to it
    // is begun.
    const std::uint32_t encoding = Encoding();
    helvetica_ = WriteNewObject(
        writer_, "<<\n/Subtype/Type1/Name/Helv/BaseFont/Helvetica/Encoding " + Reference(encoding) + "/Type/Font>>");
  }
  return helvetica_;
}

}  // namespace zel::pivra::marking
