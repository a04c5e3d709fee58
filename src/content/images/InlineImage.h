// Inline images (ISO 32000-1, 8.9.7): the dictionary after BI, the data after ID, and the real end of the
// data, which a binary image may hide among bytes that read like "EI".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/images/ImageSamples.h"
#include "content/interpreter/ContentErrors.h"
#include "objects/ZosHandle.h"

namespace zel::pivra::content {

class Tokenizer;

// An inline image as the content gives it: its dictionary, its filters in order and its raw bytes.
struct ZELInlineImage {
  using Exception = ZELAreaException<ZELInlineImage>;
  using InvalidParameterToDecode = ZELDecodeParameterException<ZELInlineImage>;

  // Reads the inline image that follows the BI just read and leaves the lexer after its EI; with a record,
  // keeps its dictionary and a view of its data there. Throws StringIterator::EndOfString when the data ends
  // first.
  static void Parse(Tokenizer& lexer, const objects::ZosHandle& colorSpaces, ZELInlineImage* record);
  static void ParseForScan(Tokenizer& lexer, const objects::ZosHandle& colorSpaces) {
    Parse(lexer, colorSpaces, nullptr);
  }

  ImageAttributes attributes;
  std::vector<std::string> filters;
  std::string_view data;
};

}  // namespace zel::pivra::content
