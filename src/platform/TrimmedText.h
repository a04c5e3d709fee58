// A line of a configuration file or of a certificate's subject without the blanks around it.
#pragma once

#include <string_view>

#include "platform/Lifetime.h"

namespace zel::pivra::platform {

inline std::string_view Trimmed(std::string_view text PIVRA_LIFETIMEBOUND) {
  constexpr std::string_view kBlanks = " \t\r";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}
template <TemporaryText Text>
std::string_view Trimmed(Text&&) = delete;

}  // namespace zel::pivra::platform
