/*
 * The size and component count of a JPEG are read from its markers, and its bytes are then
 * embedded without decoding. The parsed header supplies the dictionary entries that the writer
 * puts before the data, so it must come from the same bytes.
 */
#include "marking/images/ImageXObject.h"
#include "objects/ZosSink.h"

namespace zel::pivra::marking {

namespace {

// JPEG numbers are big-endian, unlike those of BMP files.
std::uint32_t U16(std::string_view data, std::size_t at) {
  return (std::uint32_t{static_cast<std::uint8_t>(data[at])} << 8) | static_cast<std::uint8_t>(data[at + 1]);
}

bool IsFrameMarker(std::uint8_t marker) {
  switch (marker) {
    // C4 is missing from the run because it marks Huffman tables, not a frame.
    case 0xC0:
    case 0xC1:
    case 0xC2:
    case 0xC3:
    case 0xC5:
    case 0xC6:
    case 0xC7:
    case 0xC9:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::optional<JpegInfo> ParseJpegHeader(std::string_view data) {
  if (data.size() < 2 || static_cast<std::uint8_t>(data[0]) != 0xFF || static_cast<std::uint8_t>(data[1]) != 0xD8) {
    return std::nullopt;
  }
  JpegInfo info;
  std::size_t at = 2;
  while (true) {
    while (at < data.size() && static_cast<std::uint8_t>(data[at]) != 0xFF) ++at;
    // Fill bytes FF may precede a marker.
    while (at < data.size() && static_cast<std::uint8_t>(data[at]) == 0xFF) ++at;
    if (at >= data.size()) return std::nullopt;
    const auto marker = static_cast<std::uint8_t>(data[at]);
    // At the start of scan the compressed data begin, so a frame header not met by then counts as
    // absent.
    if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return std::nullopt;
    if (IsFrameMarker(marker)) {
      // Counted from the marker code: two length bytes, precision at 3, height at 4, width at 6,
      // components at 8.
      if (at + 8 >= data.size()) return std::nullopt;
      info.bitsPerComponent = static_cast<std::uint8_t>(data[at + 3]);
      info.height = U16(data, at + 4);
      info.width = U16(data, at + 6);
      info.components = static_cast<std::uint8_t>(data[at + 8]);
      return info;
    }
    if (at + 2 >= data.size()) return std::nullopt;
    const std::uint32_t length = U16(data, at + 1);
    // The length includes its own two bytes, so less than 2 is malformed. The upper bound keeps
    // the whole segment inside the data.
    if (length < 2 || length >= data.size() - at) return std::nullopt;
    // APP14 "Adobe": CMYK data of Adobe's applications are stored inverted.
    if (marker == 0xEE && length >= 7 && data.substr(at + 3, 5) == "Adobe") info.adobeInverted = true;
    // The marker code is one byte more than the length covers: a 16-byte segment with its code at
    // 3 leads to 20, the next marker's FF.
    at += 1 + length;
  }
}

void WriteJpegImage(objects::ZosSink& sink, std::uint32_t number, const JpegInfo& info, std::string_view data) {
  // Any count other than 1 or 4 is written as RGB.
  const char* space = info.components == 1 ? "/DeviceGray" : info.components == 4 ? "/DeviceCMYK" : "/DeviceRGB";
  std::string text = "<<\n/Type /XObject\n/Subtype /Image\n/Name /Im" + std::to_string(number) + "\n/Width " +
                     std::to_string(info.width) + "\n/Height " + std::to_string(info.height) + "\n/BitsPerComponent " +
                     std::to_string(info.bitsPerComponent) + "\n/ColorSpace " + space + "\n";
  // ISO 32000-1, 8.9.5.2: the Decode array that shows inverted CMYK samples in their own colours.
  if (info.components == 4 && info.adobeInverted) text += "/Decode [1 0 1 0 1 0 1 0]\n";
  // The length counts the JPEG bytes alone, not the line break before endstream.
  text += "/Filter /DCTDecode\n/Length " + std::to_string(data.size()) + "\n>>\nstream\n";
  sink.Append(text);
  sink.Append(data);
  sink.Append("\nendstream");
}

}  // namespace zel::pivra::marking
