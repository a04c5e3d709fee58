#include "platform/LocalTime.h"

#include <stdexcept>

namespace zel::pivra::platform {

std::int64_t CurrentTime() { return static_cast<std::int64_t>(std::time(nullptr)); }

LocalTime ToLocalTime(std::int64_t time) {
  // localtime_r, unlike localtime, need not look at TZ again; tzset makes it.
  ::tzset();
  const auto value = static_cast<std::time_t>(time);
  LocalTime local;
  if (::localtime_r(&value, &local.fields) == nullptr) throw std::out_of_range("time outside the calendar");
  local.utcOffset = static_cast<std::int32_t>(local.fields.tm_gmtoff);
  return local;
}

}  // namespace zel::pivra::platform
