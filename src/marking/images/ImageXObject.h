// Image XObjects (ISO 32000-1, 8.9.5) of pictures: a bitmap with Flate-compressed samples, or a JPEG file's
// bytes unchanged under DCTDecode. Each writes the body of an object that the caller has begun.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "marking/images/Bitmap.h"
#include "objects/ZosObj.h"
#include "objects/ZosSink.h"

namespace zel::pivra::marking {

// A bitmap of up to 8 bits keeps its palette; a deeper one is indexed when it has at most 256 colours,
// with as few bits an index as they need, and is written in DeviceRGB otherwise.
void WriteBitmapImage(objects::ZosSink& sink, std::uint32_t number, const Bitmap& bitmap);

struct JpegInfo {
  std::uint32_t bitsPerComponent = 0;
  std::uint32_t components = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool adobeInverted = false;  // an Adobe APP14 marker: four-component data are stored inverted
};

// The frame header of JPEG data, found by walking its markers; none when it is not found within the data.
std::optional<JpegInfo> ParseJpegHeader(std::string_view data);
void WriteJpegImage(objects::ZosSink& sink, std::uint32_t number, const JpegInfo& info, std::string_view data);

}  // namespace zel::pivra::marking
