// Inline images (ISO 32000-1, 8.9.7): the dictionary after BI, the data after ID, and the real end of the
// data, which a binary image may hide among bytes that read like "EI".
#pragma once

#include "objects/ZosHandle.h"

namespace zel::pivra::content {

class ContentLexer;
struct InlineImageRecord;

// Reads the inline image that follows the BI just read and leaves the lexer after its EI; with a record,
// keeps its dictionary and a view of its data there. Throws StringIterator::EndOfString when the data ends
// first.
void ReadInlineImage(ContentLexer& lexer, const objects::ZosHandle& colorSpaces, InlineImageRecord* record);
inline void SkipInlineImage(ContentLexer& lexer, const objects::ZosHandle& colorSpaces) {
  ReadInlineImage(lexer, colorSpaces, nullptr);
}

}  // namespace zel::pivra::content
