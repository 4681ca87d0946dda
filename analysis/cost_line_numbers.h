// The elapsed time and the amount of a cost line in the shapes the log writes them, read in one
// pass. Texts of any other shape give nothing, and are left to the general reading.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "text/basic_text.h"

namespace dialsum {

struct ClockTime {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
};

// "H:MM:SS" with blanks around it.
inline std::optional<ClockTime> ReadClockTime(std::string_view text) {
  const std::string_view clock = basic::Trim(text);
  if (clock.size() != 7) return std::nullopt;
  const char* c = clock.data();
  if (!basic::IsDigit(c[0]) || c[1] != ':' || !basic::IsDigit(c[2]) || !basic::IsDigit(c[3]) ||
      c[4] != ':' || !basic::IsDigit(c[5]) || !basic::IsDigit(c[6])) {
    return std::nullopt;
  }
  return ClockTime{c[0] - '0', (c[2] - '0') * 10 + (c[3] - '0'), (c[5] - '0') * 10 + (c[6] - '0')};
}

// Blanks, then up to nine digits, then a decimal comma or point and up to six digits: the value
// as VAL gives it once the text's first comma is a point. The digits and their power of ten are
// exact doubles, so the one division rounds as VAL's does.
inline std::optional<double> ReadAmount(std::string_view text) {
  constexpr int kWholeDigits = 9;
  constexpr int kDecimals = 6;
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
  const std::string_view number = basic::TrimLeft(text);
  const std::size_t size = number.size();
  std::size_t at = 0;
  std::int64_t digits = 0;
  for (; at < size && basic::IsDigit(number[at]); ++at) {
    if (at == kWholeDigits) return std::nullopt;
    digits = digits * 10 + (number[at] - '0');
  }
  if (at == 0) return std::nullopt;
  int decimals = 0;
  if (at < size && (number[at] == ',' || number[at] == '.')) {
    for (++at; at < size && basic::IsDigit(number[at]); ++at) {
      if (decimals == kDecimals) return std::nullopt;
      digits = digits * 10 + (number[at] - '0');
      ++decimals;
    }
  }
  return static_cast<double>(digits) / kPowersOfTen[decimals];
}

}  // namespace dialsum
