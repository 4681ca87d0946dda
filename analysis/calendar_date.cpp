/*
 * Turns the fixed-width date field into a calendar date and decides whether a line's date has
 * reached a window bound. The bound is parsed once at construction, and ReadNewField parses a
 * line's field when ReachedBy has no kept answer for it.
 */
#include "analysis/calendar_date.h"

#include <algorithm>
#include <array>

#include "analysis/dated_line.h"
#include "text/basic_text.h"

namespace dialsum {
namespace {

// 1 to 12, or 0 for no month.
int MonthOf(std::string_view abbreviation) {
  constexpr std::array<std::string_view, 12> kMonths{"jan", "feb", "mar", "apr", "may", "jun",
                                                     "jul", "aug", "sep", "oct", "nov", "dec"};
  for (std::size_t month = 0; month < kMonths.size(); ++month) {
    const std::string_view name = kMonths[month];
    // Reads three characters unchecked; the caller passes exactly three.
    if (basic::LowerLetter(abbreviation[0]) == name[0] &&
        basic::LowerLetter(abbreviation[1]) == name[1] &&
        basic::LowerLetter(abbreviation[2]) == name[2]) {
      return static_cast<int>(month) + 1;
    }
  }
  return 0;
}

// The month must be 1 to 12, as it indexes the table. By the Gregorian rule February has 29 days
// in 2000 but 28 in 1900.
int DaysIn(int month, int year) {
  constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<CalendarDate> ReadDateField(std::string_view field) {
  // The length is tested first, which keeps the fixed positions below in range.
  if (field.size() != WindowBound::kFieldLength || field[2] != '/' || field[6] != '/')
    return std::nullopt;
  const char tens = field[0];
  if (!HasDayDigits(tens, field[1])) return std::nullopt;
  CalendarDate date;
  date.day = (tens == ' ' ? 0 : tens - '0') * 10 + (field[1] - '0');
  date.month = MonthOf(field.substr(3, 3));
  for (const char digit : field.substr(7)) {
    if (!basic::IsDigit(digit)) return std::nullopt;
    date.year = date.year * 10 + (digit - '0');
  }
  // Month 0 must be ruled out before DaysIn is called, or it would index before the table.
  if (date.month == 0 || date.day < 1 || date.day > DaysIn(date.month, date.year)) {
    return std::nullopt;
  }
  return date;
}

WindowBound::WindowBound(std::string_view bound) : bound_(bound), date_(ReadDateField(bound)) {}

bool WindowBound::ReadNewField(std::string_view dateField) {
  const std::optional<CalendarDate> date = ReadDateField(dateField);
  // A field that is no date has not reached the bound. Dereferencing date_ relies on ReachedBy
  // having handled a bound without one.
  lastReached_ = date && *date >= *date_;
  if (dateField.size() == kFieldLength) {
    std::copy(dateField.begin(), dateField.end(), lastField_.begin());
  }
  return lastReached_;
}

}  // namespace dialsum
