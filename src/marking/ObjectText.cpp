/*
 * Builds PDF strings, references and whole objects as text for the marking operations. The string
 * functions return finished syntax, except TextStringBytes, whose raw bytes still have to go
 * through LiteralString or HexString. The object functions write straight to the writer's sink,
 * between its begin and end calls.
 */
#include "marking/ObjectText.h"

#include "objects/ZosObj.h"
#include "objects/ZosSink.h"
#include "processor/writing/CStreamWriter.h"

namespace zel::pivra::marking {

namespace {

// The mark FE FF and the text in UTF-16BE (ISO 32000-1, 7.9.2.2).
std::string Utf16Bytes(std::u16string_view text) {
  std::string bytes = "\xFE\xFF";
  bytes.reserve(2 + 2 * text.size());
  for (const char16_t unit : text) {
    // The high byte goes first: U+20AC becomes 20 AC. Surrogate pairs pass through as their two
    // units.
    bytes += static_cast<char>(unit >> 8);
    bytes += static_cast<char>(unit & 0xFF);
  }
  return bytes;
}

// PDFDocEncoding (ISO 32000-1, D.2) matches Latin-1 for printable ASCII, TAB, LF, CR and 0xA0 to 0xFF but 0xAD.
bool SameInPdfDocEncoding(char16_t unit) {
  if (unit == u'\t' || unit == u'\n' || unit == u'\r') return true;
  if (unit >= 0x20 && unit < 0x7F) return true;
  return unit >= 0xA0 && unit <= 0xFF && unit != 0xAD;
}

}  // namespace

std::string Utf16TextString(std::u16string_view text) { return HexString(Utf16Bytes(text)); }

std::string TextStringBytes(std::u16string_view text) {
  // "\u00FE\u00FF" in single bytes would read as the mark of UTF-16.
  if (text.starts_with(u"\u00FE\u00FF")) return Utf16Bytes(text);
  // One character outside the common range switches the whole text to UTF-16, as a string has a
  // single encoding.
  for (const char16_t unit : text) {
    if (!SameInPdfDocEncoding(unit)) return Utf16Bytes(text);
  }
  std::string bytes;
  bytes.reserve(text.size());
  // Every unit left here is at most 0xFF, so the cast loses nothing.
  for (const char16_t unit : text) bytes += static_cast<char>(unit);
  return bytes;
}

std::string LiteralString(std::string_view bytes) {
  objects::ZosStringSink sink;
  objects::WriteLiteralString(sink, bytes);
  return sink.text;
}

std::string HexString(std::string_view bytes) {
  objects::ZosStringSink sink;
  objects::WriteHexString(sink, bytes);
  return sink.text;
}

std::string Reference(std::uint32_t number, std::uint16_t generation) {
  return std::to_string(number) + " " + std::to_string(generation) + " R";
}

std::uint32_t WriteNewObject(processor::CObjectsWriter& writer, std::string_view body) {
  // The body has to be appended between BeginNewObject and EndObject to land inside the object
  // that `number` names.
  const std::uint32_t number = writer.BeginNewObject();
  writer.Sink().Append(body);
  writer.EndObject();
  return number;
}

void WriteFlateStreamBody(objects::ZosSink& sink, std::string_view data, std::string_view entries) {
  // kAlreadyOpen means the caller has written the opening "<<" itself, as WriteNewFlateStream
  // does, and may have put entries of its own after it.
  processor::CStreamWriter(sink).WriteFlateStream(data, entries, 0, processor::StreamDictionary::kAlreadyOpen);
}

std::uint32_t WriteNewFlateStream(processor::CObjectsWriter& writer, std::string_view data, std::string_view entries) {
  const std::uint32_t number = writer.BeginNewObject();
  writer.Sink().Append("<<\n");
  WriteFlateStreamBody(writer.Sink(), data, entries);
  writer.EndObject();
  return number;
}

}  // namespace zel::pivra::marking
