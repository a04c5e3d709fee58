// A moment in local time, written out as a PDF date.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace zel::pivra::core {

class CDateTime {
 public:
  // time: seconds since 1970-01-01 00:00 UTC; 0 stands for now.
  explicit CDateTime(std::int64_t time);
  CDateTime(const CDateTime&) = default;
  CDateTime& operator=(const CDateTime&) = default;
  virtual ~CDateTime() = default;

  int GetYear() const;
  // The decimal text of value, with a "0" in front when it has one character: 7 gives "07", 123 stays "123".
  static std::string FormatTwoDigits(int value);
  std::string GetMonthText() const;
  std::string GetDayText() const;
  std::string GetHourText() const;
  std::string GetMinuteText() const;
  std::string GetSecondText() const;
  // The offset from UTC as "+HH'mm'" or "-HH'mm'": the offset in force at this moment, daylight-saving time
  // included, so a date keeps the offset it was written with whatever the season is now.
  std::string GetTimeZoneText() const;
  // ISO 32000-1, 7.9.4: "D:YYYYMMDDHHmmSS" in local time followed by the time-zone text.
  std::string ToPDFDate() const;

 protected:
  std::int64_t TimeValue() const noexcept { return time_; }

 private:
  std::tm local_{};
  std::int64_t time_ = 0;
  std::int32_t utcOffset_ = 0;  // seconds east of UTC at time_
};

}  // namespace zel::pivra::core
