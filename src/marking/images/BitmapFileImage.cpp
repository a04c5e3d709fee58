#include "marking/images/BitmapFileImage.h"

#include <vector>

#include "marking/images/BmpReader.h"
#include "marking/images/ImageXObject.h"
#include "processor/core/ReadFileToBuffer.h"

namespace zel::pivra::marking {

ImageExtent WriteBitmapFileAsImage(processor::CObjectsWriter& writer, const std::string& path, std::int32_t percent,
                                   double x, double top) {
  std::vector<char> data;
  if (path.empty() || !processor::ReadFileToBuffer(path, data)) return {};
  const auto bitmap = ReadBmp(std::string_view(data.data(), data.size()));
  if (!bitmap) return {};
  const double scale = percent / 100.0;
  ImageExtent extent;
  // A bitmap stored from the top down has a negative height in its header; on the page it has its size.
  extent.right = x + scale * bitmap->width * 72 / 96;
  extent.bottom = top - scale * bitmap->height * 72 / 96;
  extent.number = writer.BeginNewObject();
  WriteBitmapImage(writer.Sink(), extent.number, *bitmap);
  writer.EndObject();
  return extent;
}

}  // namespace zel::pivra::marking
