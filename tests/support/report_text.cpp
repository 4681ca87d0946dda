/*
 * Turns two reports into a readable account of their first difference, and masks the clock values
 * that change from run to run. Both jobs work on lines split with their ends kept, as views into
 * the caller's text, so that text must outlive them. Masking replaces only text of the expected
 * shape, so a malformed date still shows up as a difference.
 */
#include "support/report_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "support/file_bytes.h"

namespace test_support {
namespace {

// Lines with their line ends kept, so that a missing CR is a difference of its own.
std::vector<std::string_view> LinesWithEnds(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // A last line without LF still counts: "a\nb" gives "a\n" and "b". Empty text gives no lines.
    const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return lines;
}

std::string Visible(std::string_view line) {
  std::string shown;
  for (const char c : line) {
    if (c == '\r') {
      shown += "<CR>";
    } else if (c == '\n') {
      shown += "<LF>";
    } else if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
      // The cast keeps bytes from 0x80 up from turning negative where char is signed; 0xE9 is
      // shown as <E9>.
      char code[8];
      std::snprintf(code, sizeof code, "<%02X>", static_cast<unsigned char>(c));
      shown += code;
    } else {
      shown += c;
    }
  }
  return shown;
}

std::string Numbered(const std::vector<std::string_view>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string number = std::to_string(i + 1);
    // Pads to three characters; the check keeps the unsigned subtraction from wrapping once there
    // are 1000 lines.
    number.insert(0, number.size() < 3 ? 3 - number.size() : 0, ' ');
    text += number + "|" + Visible(lines[i]) + "\n";
  }
  return text;
}

// A '9' in the shape stands for any digit; other characters must match exactly.
bool DigitsAt(std::string_view text, std::size_t position, std::string_view shape) {
  if (position + shape.size() > text.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const char c = text[position + i];
    if (shape[i] == '9' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[i]) {
      return false;
    }
  }
  return true;
}

// Looks only at the first occurrence of the label. The mask must be as long as the shape, since
// its length decides how much is replaced.
void MaskAfter(std::string& line, std::string_view label, std::string_view shape,
               std::string_view mask) {
  const std::size_t found = line.find(label);
  if (found == std::string::npos) return;
  const std::size_t position = found + label.size();
  if (DigitsAt(line, position, shape)) line.replace(position, mask.size(), mask);
}

}  // namespace

std::string ReportDifference(std::string_view expected, std::string_view actual) {
  const std::vector<std::string_view> expectedLines = LinesWithEnds(expected);
  const std::vector<std::string_view> actualLines = LinesWithEnds(actual);
  // Stops at the end of the shorter text. If one report merely continues the other, the line
  // number is that of the first extra line and no column is given.
  const auto [expectedAt, actualAt] = std::ranges::mismatch(expectedLines, actualLines);
  const std::size_t line = static_cast<std::size_t>(expectedAt - expectedLines.begin()) + 1;
  std::string report = "first difference in line " + std::to_string(line);
  if (expectedAt != expectedLines.end() && actualAt != actualLines.end()) {
    const auto [e, a] = std::ranges::mismatch(*expectedAt, *actualAt);
    report += ", column " + std::to_string(e - expectedAt->begin() + 1);
    report += "\n  expected: " + Visible(*expectedAt) + "\n  actual:   " + Visible(*actualAt);
  }
  report += "\n--- expected\n" + Numbered(expectedLines) + "--- actual\n" + Numbered(actualLines);
  return report;
}

std::string MaskReportClock(std::string_view report) {
  std::string masked;
  for (const std::string_view original : LinesWithEnds(report)) {
    std::string line(original);
    MaskAfter(line, "Report Date: ", "99-99-9999", "MM-DD-YYYY");
    MaskAfter(line, "Time Of Report: ", "99:99:99", "HH:MM:SS");
    // The trailing space is required but kept: 19 is 10 for the date, 1 for the space and 8 for
    // the time.
    if (DigitsAt(line, 0, "99-99-9999 99:99:99 ")) line.replace(0, 19, "MM-DD-YYYY HH:MM:SS");
    masked += line;
  }
  return masked;
}

std::string MaskedReport(const std::filesystem::path& report) {
  return MaskReportClock(dialsum::ReadFileBytes(report));
}

}  // namespace test_support
