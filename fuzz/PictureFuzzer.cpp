// The picture readers: BMP files into bitmaps and image objects, and the walk over a JPEG file's markers.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "marking/images/BmpReader.h"
#include "marking/images/ImageXObject.h"
#include "objects/ZosSink.h"

using namespace zel::pivra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bytes = fuzz::Bytes(data, size);
  objects::ZosStringSink sink;
  if (const auto bitmap = marking::ReadBmp(bytes)) marking::WriteBitmapImage(sink, 1, *bitmap);
  if (const auto jpeg = marking::ParseJpegHeader(bytes)) marking::WriteJpegImage(sink, 2, *jpeg, bytes);
  return 0;
}
