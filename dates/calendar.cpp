/*
 * Builds the long text of a date from fixed tables of names, once the year's range and the weekday
 * given by the kit have let it through.
 */
#include "dates/calendar.h"

#include <array>
#include <string_view>

#include "kit/kit.h"

namespace dates {
namespace {

constexpr std::array<std::string_view, 7> kDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                    "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonthNames{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2099;

// 11, 12 and 13 reach the default and get "th" although they end in 1, 2 and 3.
std::string_view OrdinalSuffix(int day) {
  switch (day) {
    case 1:
    case 21:
    case 31:
      return "st";
    case 2:
    case 22:
      return "nd";
    case 3:
    case 23:
      return "rd";
    default:
      return "th";
  }
}

}  // namespace

std::string LongDate(int day, int month, int year) {
  // 95 becomes 1995, while 5 becomes 1905 and is refused by the range below.
  if (year < 100) year += 1900;
  if (year < kFirstYear || year > kLastYear) return {};
  const int weekday = kit::DayOfWeek(day, month, year);
  // Must stay ahead of the month's name: nothing else here checks month before it serves as an
  // index.
  if (weekday < 0 || weekday > 6) return {};

  std::string text{kDayNames[static_cast<std::size_t>(weekday)]};
  text += ", ";
  text += std::to_string(day);
  text += OrdinalSuffix(day);
  text += ' ';
  text += kMonthNames[static_cast<std::size_t>(month - 1)];
  text += ' ';
  text += std::to_string(year);
  return text;
}

}  // namespace dates
