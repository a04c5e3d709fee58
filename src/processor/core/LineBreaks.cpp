/*
 * Rewrites the text in place: the write index never passes the read index, so no second buffer is
 * needed.
 */
#include "processor/core/LineBreaks.h"

namespace zel::pivra::processor {

void NormalizeLineBreaks(std::u16string& text) {
  constexpr char16_t kCarriageReturn = u'\r';
  constexpr char16_t kLineFeed = u'\n';
  std::size_t kept = 0;
  for (std::size_t read = 0; read < text.size(); ++read) {
    const char16_t unit = text[read];
    if (unit == kCarriageReturn || unit == kLineFeed) {
      const char16_t partner = unit == kCarriageReturn ? kLineFeed : kCarriageReturn;
      // Only the opposite character completes a pair, so CR LF LF becomes two breaks.
      if (read + 1 < text.size() && text[read + 1] == partner) ++read;
      text[kept++] = kCarriageReturn;
    } else {
      text[kept++] = unit;
    }
  }
  text.resize(kept);
}

}  // namespace zel::pivra::processor
