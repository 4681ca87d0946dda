#include "text/basic_text.h"

#include <charconv>
#include <cmath>

namespace basic {

double Val(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const std::size_t numberStart = i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  // Up to 15 digits and their power of ten are exact doubles, so the one division rounds as a
  // full decimal read does; log columns hold such short numbers.
  constexpr int kExactDigits = 15;
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  std::int64_t digits = 0;
  int digitCount = 0;
  int decimals = 0;
  const auto readDigits = [&](bool afterPoint) {
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      if (++digitCount <= kExactDigits) {
        digits = digits * 10 + (text[i] - '0');
        if (afterPoint) ++decimals;
      }
    }
  };
  readDigits(false);
  if (i < text.size() && text[i] == '.') {
    ++i;
    readDigits(true);
  }
  if (digitCount == 0) return 0.0;
  if (digitCount <= kExactDigits) {
    const double value = static_cast<double>(digits) / kPowersOfTen[decimals];
    return negative ? -value : value;
  }
  // from_chars takes no '+', and reads "-.5" and "5." as BASIC does.
  std::size_t from = numberStart;
  if (from < i && text[from] == '+') ++from;
  double value = 0.0;
  std::from_chars(text.data() + from, text.data() + i, value);
  return value;
}

std::int64_t RoundHalfEven(double value) {
  return static_cast<std::int64_t>(std::nearbyint(value));
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperLetter(c);
  return out;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerLetter(c);
  return out;
}

}  // namespace basic
