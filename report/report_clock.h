// The local date and time written into the report file; tests fix it.
#pragma once

#include <optional>
#include <string>

namespace dialsum {

struct LocalTime {
  int year;
  int month;  // 1-12
  int day;
  int hour;  // 0-23
  int minute;
  int second;
};

LocalTime CurrentLocalTime();
void FixLocalTime(std::optional<LocalTime> fixed);  // for tests; nullopt returns to the real clock

std::string ReportDate(const LocalTime& time);  // "MM-DD-YYYY"
std::string ReportTime(const LocalTime& time);  // "HH:MM:SS"

}  // namespace dialsum
