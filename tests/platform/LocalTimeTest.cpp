/*
 * Sets TZ to one POSIX rule after another and checks the hour, minute and offset that ToLocalTime
 * gives, then checks that a time too large to convert throws. The fixture saves TZ before each
 * test and puts it back afterwards, so a test can overwrite it freely.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/LocalTime.h"

namespace zel::pivra::platform {
namespace {

// Sets TZ for the test's length. POSIX rules rather than zone names, so the test needs no time-zone database.
class LocalTimeTest : public ::testing::Test {
 protected:
  LocalTimeTest() {
    if (const char* old = std::getenv("TZ")) saved_ = old;
  }
  ~LocalTimeTest() override {
    if (saved_) {
      ::setenv("TZ", saved_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

  // Holds no value when TZ was not set, and the destructor then removes the variable.
  std::optional<std::string> saved_;
};

constexpr std::int64_t kWinter = 1202740245;  // 2008-02-11 14:30:45 UTC
constexpr std::int64_t kSummer = 1214913600;  // 2008-07-01 12:00:00 UTC

TEST_F(LocalTimeTest, GivesTheOffsetInForceAtTheMoment) {
  const struct {
    const char* zone;
    std::int64_t time;
    int hour;
    int minute;
    // Seconds east of UTC, the opposite sign to the POSIX rule: EST5 gives -5 * 3600 = -18000, and
    // summer time adds an hour, -14400.
    std::int32_t offset;
  } cases[] = {
      {"UTC0", kWinter, 14, 30, 0},
      {"CET-1CEST,M3.5.0,M10.5.0/3", kWinter, 15, 30, 3600},
      {"CET-1CEST,M3.5.0,M10.5.0/3", kSummer, 14, 0, 7200},
      {"EST5EDT,M3.2.0,M11.1.0", kWinter, 9, 30, -18000},
      {"EST5EDT,M3.2.0,M11.1.0", kSummer, 8, 0, -14400},
      {"IST-5:30", kWinter, 20, 0, 19800},
  };
  for (const auto& test : cases) {
    ::setenv("TZ", test.zone, 1);
    // No tzset() follows the change of TZ, so ToLocalTime has to take up the new zone itself.
    const LocalTime local = ToLocalTime(test.time);
    EXPECT_EQ(local.fields.tm_hour, test.hour) << test.zone;
    EXPECT_EQ(local.fields.tm_min, test.minute) << test.zone;
    EXPECT_EQ(local.utcOffset, test.offset) << test.zone << " at " << test.time;
  }
}

TEST_F(LocalTimeTest, RefusesATimeBeyondTheCalendar) { EXPECT_THROW(ToLocalTime(INT64_MAX), std::out_of_range); }

}  // namespace
}  // namespace zel::pivra::platform
