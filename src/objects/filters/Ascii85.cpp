// ISO 32000-1, 7.4.3: base-85 groups of five characters, "z" for four zero bytes, "~>" at the end. Data
// without "~>" decodes as far as it goes; characters outside the alphabet are not refused.
#include <cstdint>

#include "objects/filters/BoundedOutput.h"
#include "objects/filters/Filters.h"

namespace zel::pivra::objects::filters {

namespace {

constexpr int kGroupDigits = 5;

bool IsWhiteSpace(char c) { return c == '\0' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

// The four bytes of a group, most significant first.
void AppendGroup(BoundedOutput& output, std::uint32_t value, std::size_t count) {
  const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                         static_cast<char>(value)};
  output.Append(std::string_view(bytes, count));
}

}  // namespace

std::string ASCII85Decode(std::string_view input, std::size_t limit) {
  const std::size_t end = input.find("~>");
  if (end != std::string_view::npos) input = input.substr(0, end);
  BoundedOutput output(limit);
  std::uint32_t value = 0;
  int digits = 0;
  for (const char c : input) {
    if (IsWhiteSpace(c)) continue;
    if (c == 'z' && digits == 0) {
      output.Append(4, '\0');
      continue;
    }
    value = value * 85 + static_cast<std::uint32_t>(static_cast<unsigned char>(c) - 33u);
    if (++digits == kGroupDigits) {
      AppendGroup(output, value, 4);
      value = 0;
      digits = 0;
    }
  }
  // A final group of n digits stands for n - 1 bytes: complete it with the highest digit and keep those.
  if (digits > 1) {
    for (int i = digits; i < kGroupDigits; ++i) value = value * 85 + 84;
    AppendGroup(output, value, static_cast<std::size_t>(digits - 1));
  }
  return output.Take();
}

}  // namespace zel::pivra::objects::filters
