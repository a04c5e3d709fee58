// PDFDocEncoding (ISO 32000-1, D.2 and Table D.2): the single-byte encoding of text strings that carry no
// byte-order mark.
#pragma once

#include <cstdint>

namespace zel::pivra::processor {

// The character of the byte: Latin-1 where the encoding agrees with it, the accents of 0x18 to 0x1F, the
// typographic marks of 0x80 to 0xA0, and U+FFFD for the three codes the table leaves undefined (0x7F, 0x9F,
// 0xAD). The C0 controls stand for themselves, as readers take them.
char16_t PdfDocEncodingToUnicode(std::uint8_t byte);

}  // namespace zel::pivra::processor
