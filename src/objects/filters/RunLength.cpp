// ISO 32000-1, 7.4.5: a length byte, then a literal run or one byte to repeat; 128 ends the data. A run
// cut short by the end of the input gives the bytes that are there.
#include <algorithm>

#include "objects/filters/BoundedOutput.h"
#include "objects/filters/Filters.h"

namespace zel::pivra::objects::filters {

namespace {

constexpr unsigned kEndOfData = 128;

}  // namespace

std::string RunLengthDecode(std::string_view input, std::size_t limit) {
  BoundedOutput output(limit);
  std::size_t at = 0;
  while (at < input.size()) {
    const unsigned length = static_cast<unsigned char>(input[at++]);
    if (length == kEndOfData) break;
    if (length < kEndOfData) {
      const std::size_t count = std::min<std::size_t>(length + 1, input.size() - at);
      output.Append(input.substr(at, count));
      at += count;
    } else {
      if (at == input.size()) break;
      output.Append(257 - length, input[at++]);
    }
  }
  return output.Take();
}

}  // namespace zel::pivra::objects::filters
