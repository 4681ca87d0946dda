// The date field of a usage-log line (' 5/Jan/1995') read as a day of the calendar, and the
// bounds of a date window compared with it.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/dated_line.h"

namespace dialsum {

struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
  friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
};

// The day in two characters (a blank or a zero for a leading zero), "/", the month's English
// abbreviation in any letter case, "/", the year in four digits; a day the month has.
std::optional<CalendarDate> ReadDateField(std::string_view field);

// One end of a date window. A dated line has reached it when its date is the bound's or a later
// one; a bound that is no date is reached only by a date field equal to it, character for
// character. The lines of one day follow each other, so the answer for a date field is kept
// until another one comes: every dated line of the scan is asked about.
class WindowBound {
 public:
  static constexpr std::size_t kFieldLength = kDateFieldLength;

  WindowBound() = default;
  explicit WindowBound(std::string_view bound);

  bool ReachedBy(std::string_view dateField) {
    if (!date_) return dateField == bound_;
    if (dateField.size() == kFieldLength &&
        std::memcmp(dateField.data(), lastField_.data(), kFieldLength) == 0) {
      return lastReached_;
    }
    return ReadNewField(dateField);
  }

 private:
  bool ReadNewField(std::string_view dateField);

  std::string bound_;
  std::optional<CalendarDate> date_;
  std::array<char, kFieldLength> lastField_{};  // no date field is all zero bytes
  bool lastReached_ = false;
};

}  // namespace dialsum
