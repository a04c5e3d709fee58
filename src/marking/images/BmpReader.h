// BMP files (the device-independent bitmaps of Windows): the info header of 40 bytes and its later
// versions, uncompressed and bit-field pixels of 1, 4, 8, 16, 24 and 32 bits.
#pragma once

#include <optional>
#include <string_view>

#include "marking/images/Bitmap.h"

namespace zel::pivra::marking {

// The picture of a BMP file's bytes; none for a file that is damaged, shorter than its headers say, or of a
// kind not read here (the old core header, run-length or embedded compression).
std::optional<Bitmap> ReadBmp(std::string_view file);

}  // namespace zel::pivra::marking
