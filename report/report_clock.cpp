/*
 * Supplies the report's local time, from the system clock or from a fixed value shared by the
 * whole program, and formats it as date and time texts.
 */
#include "report/report_clock.h"

#include <cstdio>
#include <ctime>

namespace dialsum {
namespace {
std::optional<LocalTime> fixedTime;
}

LocalTime CurrentLocalTime() {
  // A fixed time is returned as it was given, without rounding.
  if (fixedTime) return *fixedTime;
  return LocalTimeAt(std::chrono::system_clock::now());
}

LocalTime LocalTimeAt(std::chrono::system_clock::time_point instant) {
  // Half a second or more counts as the next second, which may be the next day.
  const std::time_t seconds = std::chrono::system_clock::to_time_t(
      std::chrono::floor<std::chrono::seconds>(instant + std::chrono::milliseconds(500)));
  std::tm parts{};
  localtime_r(&seconds, &parts);
  // The C library counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
          parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

void FixLocalTime(std::optional<LocalTime> fixed) { fixedTime = fixed; }

std::string ReportDate(const LocalTime& time) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", time.month, time.day, time.year);
  return text;
}

std::string ReportTime(const LocalTime& time) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour, time.minute, time.second);
  return text;
}

}  // namespace dialsum
