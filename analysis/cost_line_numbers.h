// The elapsed time and the amount of a cost line in the shapes the log writes them, read in one
// pass. Texts of any other shape give nothing, and are left to the general reading.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace dialsum {

struct ClockTime {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
};

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "H:MM:SS" with blanks around it.
inline std::optional<ClockTime> ReadClockTime(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && text[first] == ' ') ++first;
  while (last > first && text[last - 1] == ' ') --last;
  if (last - first != 7) return std::nullopt;
  const char* c = text.data() + first;
  if (!IsDigit(c[0]) || c[1] != ':' || !IsDigit(c[2]) || !IsDigit(c[3]) || c[4] != ':' ||
      !IsDigit(c[5]) || !IsDigit(c[6])) {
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
  std::size_t at = 0;
  const std::size_t size = text.size();
  while (at < size && text[at] == ' ') ++at;
  const std::size_t wholeStart = at;
  std::int64_t digits = 0;
  for (; at < size && IsDigit(text[at]); ++at) {
    if (at - wholeStart == kWholeDigits) return std::nullopt;
    digits = digits * 10 + (text[at] - '0');
  }
  if (at == wholeStart) return std::nullopt;
  int decimals = 0;
  if (at < size && (text[at] == ',' || text[at] == '.')) {
    for (++at; at < size && IsDigit(text[at]); ++at) {
      if (decimals == kDecimals) return std::nullopt;
      digits = digits * 10 + (text[at] - '0');
      ++decimals;
    }
  }
  return static_cast<double>(digits) / kPowersOfTen[decimals];
}

}  // namespace dialsum
