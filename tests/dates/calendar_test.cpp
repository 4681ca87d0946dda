/*
 * Checks dates::LongDate against tables of day, month and year: a date that exists from 1980 to
 * 2099 gives its weekday, ordinal day and month in words, and others give an empty string.
 */
#include "dates/calendar.h"

#include <gtest/gtest.h>

namespace {

struct LongDateCase {
  int day, month, year;
  const char* expected;
};

void ExpectLongDates(std::initializer_list<LongDateCase> cases) {
  for (const LongDateCase& c : cases) {
    EXPECT_EQ(dates::LongDate(c.day, c.month, c.year), c.expected)
        << c.day << "/" << c.month << "/" << c.year;
  }
}

TEST(LongDate, ExistingDatesInLongForm) {
  // A year of two digits counts from 1900, so 95 is 1995. Years from 2000 on have to be given in
  // full, as 2005 is here.
  ExpectLongDates({{13, 1, 95, "Friday, 13th January 1995"},
                   {1, 1, 1995, "Sunday, 1st January 1995"},
                   {22, 3, 96, "Friday, 22nd March 1996"},
                   {29, 2, 96, "Thursday, 29th February 1996"},
                   {1, 1, 80, "Tuesday, 1st January 1980"},
                   {31, 12, 2099, "Thursday, 31st December 2099"},
                   {1, 1, 2005, "Saturday, 1st January 2005"}});
}

// The suffix follows the last digit except for 11, 12 and 13, which take "th" where 21, 22 and 23
// take "st", "nd" and "rd".
TEST(LongDate, OrdinalSuffixes) {
  ExpectLongDates({{2, 1, 95, "Monday, 2nd January 1995"},
                   {3, 1, 95, "Tuesday, 3rd January 1995"},
                   {4, 1, 95, "Wednesday, 4th January 1995"},
                   {11, 1, 95, "Wednesday, 11th January 1995"},
                   {12, 1, 95, "Thursday, 12th January 1995"},
                   {13, 1, 95, "Friday, 13th January 1995"},
                   {21, 1, 95, "Saturday, 21st January 1995"},
                   {22, 1, 95, "Sunday, 22nd January 1995"},
                   {23, 1, 95, "Monday, 23rd January 1995"},
                   {31, 1, 95, "Tuesday, 31st January 1995"}});
}

TEST(LongDate, DatesThatDoNotExistOrLieOutside1980To2099) {
  // The limits are tried from outside: 79 and 1979 just below, 2100 just above. The year 5 is
  // refused and not read as 2005.
  ExpectLongDates({{29, 2, 95, ""},
                   {31, 4, 95, ""},
                   {0, 1, 95, ""},
                   {1, 13, 95, ""},
                   {1, 0, 95, ""},
                   {1, 1, 79, ""},
                   {1, 1, 5, ""},
                   {1, 1, 0, ""},
                   {31, 12, 1979, ""},
                   {1, 1, 2100, ""}});
}

}  // namespace
