// Inline images (ISO 32000-1, 8.9.7): the dictionary after BI, the data after ID, and the real end of the
// data, which a binary image may hide among bytes that read like "EI".
#pragma once

#include "objects/ZosHandle.h"

namespace zel::pivra::content {

class ContentLexer;

// Reads the inline image that follows the BI just read and leaves the lexer after its EI. The text roads
// draw no image, so nothing of it is kept. Throws StringIterator::EndOfString when the data ends first.
void SkipInlineImage(ContentLexer& lexer, const objects::ZosHandle& colorSpaces);

}  // namespace zel::pivra::content
