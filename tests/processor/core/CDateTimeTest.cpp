/*
 * Checks how moments in seconds since 1970 become PDF date strings in local time. The fixture
 * remembers TZ before a test changes it and puts it back afterwards, because the variable belongs
 * to the whole process and would otherwise affect later tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "processor/core/CDateTime.h"
#include "processor/core/LocalDateTime.h"

namespace zel::pivra::core {
namespace {

// Sets TZ for the test's length, as POSIX rules, so no time-zone database is needed.
class CDateTimeTest : public ::testing::Test {
 protected:
  CDateTimeTest() {
    // The text is copied because setenv may overwrite the storage that getenv points to. An empty
    // optional means that TZ was not set, which differs from being set to nothing.
    if (const char* old = std::getenv("TZ")) saved_ = old;
  }
  ~CDateTimeTest() override {
    if (saved_) {
      ::setenv("TZ", saved_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

  std::optional<std::string> saved_;
};

constexpr std::int64_t kWinter = 1202740245;  // 2008-02-11 14:30:45 UTC
constexpr std::int64_t kSummer = 1214913600;  // 2008-07-01 12:00:00 UTC

// Each date carries the offset in force on its own day, whatever the season when it is written.
TEST_F(CDateTimeTest, WritesPDFDatesWithTheOffsetOfTheirMoment) {
  // POSIX counts offsets westward, so the signs are the reverse of those in the date: CET-1 is
  // written +01'00'. For NST3:30, 14:30:45 UTC less three and a half hours is 11:00:45. The last
  // time is beyond the range of a signed 32-bit integer.
  const struct {
    const char* zone;
    std::int64_t time;
    const char* date;
  } cases[] = {
      {"UTC0", kWinter, "D:20080211143045+00'00'"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", kWinter, "D:20080211153045+01'00'"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", kSummer, "D:20080701140000+02'00'"},
      {"EST5EDT,M3.2.0,M11.1.0", kWinter, "D:20080211093045-05'00'"},
      {"EST5EDT,M3.2.0,M11.1.0", kSummer, "D:20080701080000-04'00'"},
      {"IST-5:30", kWinter, "D:20080211200045+05'30'"},
      {"NST3:30NDT,M3.2.0,M11.1.0", kWinter, "D:20080211110045-03'30'"},
      {"UTC0", 4102444799, "D:20991231235959+00'00'"},
  };
  for (const auto& test : cases) {
    ::setenv("TZ", test.zone, 1);
    EXPECT_EQ(CDateTime(test.time).ToPDFDate(), test.date) << test.zone;
  }
}

TEST_F(CDateTimeTest, FormatsTwoDigits) {
  const struct {
    int value;
    // Two digits are a minimum: 100 is not cut, and -1 already fills both places.
    const char* text;
  } cases[] = {{0, "00"}, {7, "07"}, {12, "12"}, {100, "100"}, {123, "123"}, {-1, "-1"}};
  for (const auto& test : cases) EXPECT_EQ(CDateTime::FormatTwoDigits(test.value), test.text);
}

TEST_F(CDateTimeTest, TakesTheCurrentTimeForZero) {
  ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  // The clock is read on both sides of the constructor, so the test holds even when a second
  // passes in between.
  const auto before = static_cast<std::uint32_t>(std::time(nullptr));
  const LocalDateTime now;
  const auto after = static_cast<std::uint32_t>(std::time(nullptr));
  EXPECT_GE(now.GetTime(), before);
  EXPECT_LE(now.GetTime(), after);
  EXPECT_EQ(now.GetPDFDateString(), CDateTime(now.GetTime()).ToPDFDate());
}

}  // namespace
}  // namespace zel::pivra::core
