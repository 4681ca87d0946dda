#include "dates/typed_date.h"

#include <gtest/gtest.h>

namespace {

TEST(ReadTypedDate, SplitsTheFieldIntoDayMonthAndYear) {
  struct Case {
    const char* field;
    const char* normalised;
    int day, month, year;
  };
  for (const Case& c :
       {Case{"15/01/95", "15/01/95", 15, 1, 95}, Case{"5/1/95  ", "05/01/95", 5, 1, 95},
        Case{"150195  ", "15/01/95", 15, 1, 95}, Case{"1/1/1995", "01/01/19", 1, 1, 19},
        Case{"5-1 95  ", "05/01/95", 5, 1, 95}, Case{"  5  1 9", "05/01/09", 5, 1, 9},
        Case{"12345678", "12/34/56", 12, 34, 56}, Case{"15/01   ", "15/01/00", 15, 1, 0},
        Case{"  /  /  ", "00/00/00", 0, 0, 0}, Case{"DD/MM/YY", "00/00/00", 0, 0, 0},
        Case{"1//2/3  ", "01/02/03", 1, 2, 3}}) {
    const dates::TypedDate typed = dates::ReadTypedDate(c.field);
    EXPECT_EQ(typed.normalised, c.normalised) << "'" << c.field << "'";
    EXPECT_EQ(typed.day, c.day) << "'" << c.field << "'";
    EXPECT_EQ(typed.month, c.month) << "'" << c.field << "'";
    EXPECT_EQ(typed.year, c.year) << "'" << c.field << "'";
  }
}

}  // namespace
