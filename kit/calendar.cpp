/*
 * Finds the weekday of a calendar date, from 0 for Sunday to 6 for Saturday, or 255 when there is
 * no such date.
 */
#include <chrono>

#include "kit/kit.h"

namespace kit {

int DayOfWeek(int day, int month, int year) {
  if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1) return 255;
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  // Catches days past the month's end, such as 30 February.
  if (!date.ok()) return 255;
  return static_cast<int>(std::chrono::weekday{std::chrono::sys_days{date}}.c_encoding());
}

}  // namespace kit
