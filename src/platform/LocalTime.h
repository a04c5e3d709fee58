// Local time, and the offset from UTC in force at a given moment.
#pragma once

#include <cstdint>
#include <ctime>

namespace zel::pivra::platform {

struct LocalTime {
  std::tm fields{};  // as the C library fills them: years since 1900, months from 0
  // Seconds east of UTC in force at that moment, daylight-saving time included. The zone's offset now may differ:
  // a winter date read in summer keeps its winter offset.
  std::int32_t utcOffset = 0;
};

// Seconds since 1970-01-01 00:00 UTC.
std::int64_t CurrentTime();

// The local time of time. The zone (TZ) is read afresh each call, so a change of it is seen. Throws
// std::out_of_range for a time whose year the C library cannot hold.
LocalTime ToLocalTime(std::int64_t time);

}  // namespace zel::pivra::platform
