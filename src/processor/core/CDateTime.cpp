/*
 * Splits a moment into local calendar fields and a UTC offset once, at construction; the text
 * methods only format those stored values, so they agree with each other however late they are
 * called.
 */
#include "processor/core/CDateTime.h"

#include <cstdlib>

#include "platform/LocalTime.h"

namespace zel::pivra::core {

CDateTime::CDateTime(std::int64_t time) : time_(time == 0 ? platform::CurrentTime() : time) {
  const platform::LocalTime local = platform::ToLocalTime(time_);
  local_ = local.fields;
  utcOffset_ = local.utcOffset;
}

// std::tm counts years from 1900, so 124 stands for 2024.
int CDateTime::GetYear() const { return local_.tm_year + 1900; }

std::string CDateTime::FormatTwoDigits(int value) {
  std::string text = std::to_string(value);
  if (text.size() < 2) text.insert(0, "0");
  return text;
}

// tm_mon runs from 0 to 11, hence the added one: January gives "01".
std::string CDateTime::GetMonthText() const { return FormatTwoDigits(local_.tm_mon + 1); }
std::string CDateTime::GetDayText() const { return FormatTwoDigits(local_.tm_mday); }
std::string CDateTime::GetHourText() const { return FormatTwoDigits(local_.tm_hour); }
std::string CDateTime::GetMinuteText() const { return FormatTwoDigits(local_.tm_min); }
std::string CDateTime::GetSecondText() const { return FormatTwoDigits(local_.tm_sec); }

std::string CDateTime::GetTimeZoneText() const {
  // The sign is written separately, so the division works on the magnitude: -12600 seconds gives 3
  // hours and (12600 - 10800) / 60 = 30 minutes, "-03'30'".
  const int magnitude = std::abs(utcOffset_);
  const int hours = magnitude / 3600;
  const int minutes = (magnitude - hours * 3600) / 60;
  return (utcOffset_ >= 0 ? "+" : "-") + FormatTwoDigits(hours) + "'" + FormatTwoDigits(minutes) + "'";
}

std::string CDateTime::ToPDFDate() const {
  return "D:" + std::to_string(GetYear()) + GetMonthText() + GetDayText() + GetHourText() + GetMinuteText() +
         GetSecondText() + GetTimeZoneText();
}

}  // namespace zel::pivra::core
