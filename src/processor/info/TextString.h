// PDF text strings (ISO 32000-1, 7.9.2.2): the bytes of a string object read as text, and text written as
// such bytes.
#pragma once

#include <string>
#include <string_view>

#include "objects/ZosObj.h"

namespace zel::pivra::processor {

// The text of a text string's bytes: UTF-16 big-endian after FE FF, little-endian after FF FE (an odd last
// byte is ignored), UTF-8 after EF BB BF, and PDFDocEncoding up to the first zero byte otherwise. A mark
// alone is the empty text. Bytes that do not decode become replacement characters; decoding never fails.
std::u16string TextBytesToWide(std::string_view bytes);
std::u16string TextStringToWide(const objects::ZosString& string);

// The bytes of a text string holding the text: FE FF and the text in UTF-16 big-endian.
std::string EncodeUtf16TextString(std::u16string_view text);

}  // namespace zel::pivra::processor
