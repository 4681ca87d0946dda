/*
 * Checks how a log's date field is read and how a window bound uses it. ReadDateField gives a date
 * or nothing; WindowBound tells whether a field has reached its day, and goes by the bare text
 * when its own date cannot be read.
 */
#include "analysis/calendar_date.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace dialsum {
namespace {

TEST(ReadDateField, ReadsTheDayMonthAndYearOfADayTheCalendarHas) {
  struct Case {
    std::string field;
    std::optional<CalendarDate> date;
  };
  // Leap days follow the Gregorian rule: 1996 and 2000 have a 29 February, 1900 does not, being a
  // century not divisible by 400.
  const Case cases[] = {
      {" 5/Jan/1995", CalendarDate{1995, 1, 5}},
      {"05/Jan/1995", CalendarDate{1995, 1, 5}},
      {"31/DEC/1994", CalendarDate{1994, 12, 31}},
      {"15/sep/2001", CalendarDate{2001, 9, 15}},
      {"29/Feb/1996", CalendarDate{1996, 2, 29}},
      {"29/Feb/2000", CalendarDate{2000, 2, 29}},
      {"29/Feb/1995", std::nullopt},
      {"29/Feb/1900", std::nullopt},
      {"31/Apr/1995", std::nullopt},
      {"32/Jan/1995", std::nullopt},
      {" 0/Jan/1995", std::nullopt},
      {"00/Jan/1995", std::nullopt},
      {" 5/Jam/1995", std::nullopt},
      {" 5-Jan-1995", std::nullopt},
      {" 5/Jan/95", std::nullopt},
      {" 5/Jan/199x", std::nullopt},
      {"x5/Jan/1995", std::nullopt},
      {"950105", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadDateField(c.field), c.date) << '"' << c.field << '"';
}

TEST(WindowBound, IsReachedOnAndAfterItsDayAndKeepsNoAnswerOfAnotherDay) {
  WindowBound bound(" 1/Feb/1995");
  struct Step {
    const char* field;
    bool reached;
  };
  // One bound answers all the steps in turn, so an answer wrongly kept from the step before would
  // show: 31/Dec/1994 comes right after a reached day and is not reached, though its day and month
  // are the larger ones.
  const Step steps[] = {{"31/Jan/1995", false}, {"31/Jan/1995", false}, {" 1/Feb/1995", true},
                        {"31/Dec/1994", false}, {" 2/Jan/1996", true},  {"30/Feb/1995", false},
                        {" 1/Feb/1995", true},  {" 1/FEB/1995", true}};
  for (const Step& step : steps) EXPECT_EQ(bound.ReachedBy(step.field), step.reached) << step.field;
}

TEST(WindowBound, ThatIsNoDateIsReachedOnlyByItsOwnText) {
  WindowBound empty("");
  EXPECT_FALSE(empty.ReachedBy(" 1/Feb/1995"));
  WindowBound unreadable("30/Feb/1995");
  EXPECT_FALSE(unreadable.ReachedBy(" 1/Mar/1995"));
  EXPECT_TRUE(unreadable.ReachedBy("30/Feb/1995"));
  EXPECT_FALSE(unreadable.ReachedBy("30/FEB/1995"));
}

}  // namespace
}  // namespace dialsum
