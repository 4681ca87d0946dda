/*
 * Checks that kit::DayOfWeek counts weekdays from 0 for Sunday and gives 255 for a date that does
 * not exist.
 */
#include <gtest/gtest.h>

#include "kit/kit.h"

namespace {

TEST(DayOfWeek, KnownDatesAndImpossibleOnes) {
  struct Case {
    int day, month, year, weekday;
  };
  // 1900 divides by 100 but not by 400, so it has no 29 February; 2000 has one.
  for (const Case& c : {Case{13, 1, 1995, 5}, Case{1, 1, 1995, 0}, Case{29, 2, 1996, 4},
                        Case{1, 1, 2000, 6}, Case{29, 2, 2000, 2}, Case{20, 12, 2026, 0},
                        Case{29, 2, 1995, 255}, Case{29, 2, 1900, 255}, Case{31, 4, 1995, 255},
                        Case{0, 1, 1995, 255}, Case{1, 13, 1995, 255}, Case{1, 0, 1995, 255},
                        Case{-1, 1, 1995, 255}}) {
    EXPECT_EQ(kit::DayOfWeek(c.day, c.month, c.year), c.weekday)
        << c.day << "/" << c.month << "/" << c.year;
  }
}

}  // namespace
