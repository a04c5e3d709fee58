// Pieces of PDF text that the marking operations write into their new objects.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "objects/ZosSink.h"
#include "processor/writing/CObjectsWriter.h"

namespace zel::pivra::marking {

// A text string (ISO 32000-1, 7.9.2.2): UTF-16BE after the mark FE FF, as a hexadecimal string.
std::string Utf16TextString(std::u16string_view text);
// The bytes as a literal string, escaped where readers would change them.
std::string LiteralString(std::string_view bytes);
std::string HexString(std::string_view bytes);
// "n g R".
std::string Reference(std::uint32_t number, std::uint16_t generation = 0);

// Writes a new object whose body is the text; returns its number.
std::uint32_t WriteNewObject(processor::CObjectsWriter& writer, std::string_view body);
// Writes a new stream object of the data, Flate-compressed at the highest level; `entries` are further
// dictionary lines, each ended by its own line break. Returns its number.
std::uint32_t WriteNewFlateStream(processor::CObjectsWriter& writer, std::string_view data,
                                  std::string_view entries = "");
// The rest of a stream object whose dictionary is open: the entries, Length, Filter, and the data.
void WriteFlateStreamBody(objects::ZosSink& sink, std::string_view data, std::string_view entries);

// The bytes of a text string holding the text: the characters themselves where PDFDocEncoding agrees with
// Latin-1 for every one of them (line breaks and tabs included), UTF-16BE after FE FF otherwise.
std::string TextStringBytes(std::u16string_view text);

}  // namespace zel::pivra::marking
