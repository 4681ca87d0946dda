/*
 * Checks that an instant in milliseconds is rounded to whole seconds before its date and time are
 * written out.
 */
#include "report/report_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace dialsum {
namespace {

using namespace std::chrono;

struct RoundedInstant {
  sys_time<milliseconds> instant;
  const char* date;
  const char* time;
};

// The tests run in UTC.
TEST(ReportClockTest, TheTimeIsRoundedToTheNearestSecond) {
  constexpr auto kNoon = sys_days{1995y / January / 5} + 12h;
  // 499 ms rounds down and 500 ms up. The carry must run through every unit: 600 ms past 23:59:59
  // on December 31 changes the year as well.
  const RoundedInstant cases[] = {
      {kNoon + 499ms, "01-05-1995", "12:00:00"},
      {kNoon + 500ms, "01-05-1995", "12:00:01"},
      {kNoon + 59s + 999ms, "01-05-1995", "12:01:00"},
      {sys_days{1999y / December / 31} + 23h + 59min + 59s + 600ms, "01-01-2000", "00:00:00"},
  };
  for (const RoundedInstant& c : cases) {
    const LocalTime local = LocalTimeAt(c.instant);
    EXPECT_EQ(ReportDate(local), c.date) << c.time;
    EXPECT_EQ(ReportTime(local), c.time);
  }
}

}  // namespace
}  // namespace dialsum
