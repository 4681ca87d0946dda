// The local date and time written into the report file; tests fix it.
#pragma once

#include <chrono>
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

// The local time now, or of the instant, to the nearest second.
LocalTime CurrentLocalTime();
LocalTime LocalTimeAt(std::chrono::system_clock::time_point instant);
void FixLocalTime(std::optional<LocalTime> fixed);  // for tests; nullopt returns to the real clock

std::string ReportDate(const LocalTime& time);  // "MM-DD-YYYY"
std::string ReportTime(const LocalTime& time);  // "HH:MM:SS"

}  // namespace dialsum
