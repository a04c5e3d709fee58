#include "marking/ObjectText.h"

#include <pivra/PDFProcessor.h>
#include <zlib.h>

#include "objects/ZosObj.h"

namespace zel::pivra::marking {

using processor::CPDFProcException;
using processor::prcResult;

std::string Utf16TextString(std::u16string_view text) {
  std::string bytes = "\xFE\xFF";
  bytes.reserve(2 + 2 * text.size());
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit >> 8);
    bytes += static_cast<char>(unit & 0xFF);
  }
  return HexString(bytes);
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
  const std::uint32_t number = writer.BeginNewObject();
  writer.Sink().Append(body);
  writer.EndObject();
  return number;
}

namespace {

std::string Deflate(std::string_view data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string compressed(size, '\0');
  const int result = compress2(reinterpret_cast<Bytef*>(compressed.data()), &size,
                               reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()), 9);
  if (result != Z_OK) throw CPDFProcException(prcResult::kUnknownError);
  compressed.resize(size);
  return compressed;
}

}  // namespace

void WriteFlateStreamBody(objects::ZosSink& sink, std::string_view data, std::string_view entries) {
  const std::string compressed = Deflate(data);
  sink.Append(entries);
  sink.Append("/Length " + std::to_string(compressed.size()) + "\n/Filter /FlateDecode\n>>\nstream\n");
  sink.Append(compressed);
  sink.Append("\nendstream");
}

std::uint32_t WriteNewFlateStream(processor::CObjectsWriter& writer, std::string_view data, std::string_view entries) {
  const std::uint32_t number = writer.BeginNewObject();
  writer.Sink().Append("<<\n");
  WriteFlateStreamBody(writer.Sink(), data, entries);
  writer.EndObject();
  return number;
}

}  // namespace zel::pivra::marking

namespace zel::pivra::marking {

namespace {

// PDFDocEncoding (ISO 32000-1, D.2) matches Latin-1 for printable ASCII, TAB, LF, CR and 0xA0 to 0xFF but 0xAD.
bool SameInPdfDocEncoding(char16_t unit) {
  if (unit == u'\t' || unit == u'\n' || unit == u'\r') return true;
  if (unit >= 0x20 && unit < 0x7F) return true;
  return unit >= 0xA0 && unit <= 0xFF && unit != 0xAD;
}

}  // namespace

std::string TextStringBytes(std::u16string_view text) {
  bool single = true;
  for (const char16_t unit : text) single = single && SameInPdfDocEncoding(unit);
  std::string bytes;
  if (single) {
    bytes.reserve(text.size());
    for (const char16_t unit : text) bytes += static_cast<char>(unit);
    return bytes;
  }
  bytes = "\xFE\xFF";
  bytes.reserve(2 + 2 * text.size());
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit >> 8);
    bytes += static_cast<char>(unit & 0xFF);
  }
  return bytes;
}

}  // namespace zel::pivra::marking
