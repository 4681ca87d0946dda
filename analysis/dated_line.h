// Where a dated usage-log line keeps what is read from it: its date field (' 5/Jan/1995') at the
// start, its message from a fixed column on.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "text/basic_text.h"

namespace dialsum {

inline constexpr std::int64_t kDateFieldLength = 11;
inline constexpr std::int64_t kMessageColumn = 23;

// A day field's digits: a blank or a digit, then a digit.
inline bool HasDayDigits(char tens, char units) {
  return basic::IsDigit(units) && (tens == ' ' || basic::IsDigit(tens));
}

inline std::string_view MessageText(std::string_view line) {
  return basic::Mid(line, kMessageColumn);
}

// The date field of a dated line into lastDate, in place: the field has the same length on
// every dated line, which is longer than it.
inline void KeepDateField(std::string& lastDate, std::string_view datedLine) {
  lastDate.resize(kDateFieldLength);
  std::memcpy(lastDate.data(), datedLine.data(), kDateFieldLength);
}

}  // namespace dialsum
