// One direction of a conversion between two encodings, through the C library's iconv.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace zel::pivra::platform {

// Holds one iconv descriptor for its whole life: opening one costs far more than converting a short text. The
// descriptor keeps the shift state, so one object serves one thread at a time.
class IconvConversion {
 public:
  // Throws CodePageError when the system has no such conversion.
  IconvConversion(const char* to, const char* from);
  IconvConversion(IconvConversion&& other) noexcept;
  IconvConversion& operator=(IconvConversion&& other) noexcept;
  IconvConversion(const IconvConversion&) = delete;
  IconvConversion& operator=(const IconvConversion&) = delete;
  ~IconvConversion();

  // Returns to the initial shift state, forgetting what an earlier text left behind.
  void Reset() noexcept;
  // Converts input, appending to output, until the input is used up or reaches a unit that cannot be converted
  // (invalid in the source, missing from the target, or cut short at the end). Returns the input bytes consumed.
  std::size_t Convert(std::string_view input, std::string& output);
  // Appends what brings a stateful encoding (UTF-7, for instance) back to its initial state.
  void Finish(std::string& output);

 private:
  iconv_t descriptor_;
};

}  // namespace zel::pivra::platform
