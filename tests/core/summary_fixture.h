// A program on a fresh headless screen in a scratch current directory, with call tables filled
// row by row and the report clock fixed at 14:05:09 on 20 December 1995.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "analysis/call_tables.h"
#include "analysis/categories.h"
#include "core/dialsum.h"
#include "kit/headless.h"
#include "report/report_clock.h"
#include "support/call_entries.h"
#include "support/file_bytes.h"
#include "support/headless_screen.h"
#include "support/temp_directory.h"

namespace dialsum {

class SummaryTest : public HeadlessScreenTest {
 protected:
  SummaryTest() {
    // No log is scanned in these tests, so the name, the period and the currency that the screens
    // print are set by hand, after CreateCallTables has made the tables that AddEntry fills.
    FixLocalTime(LocalTime{1995, 12, 20, 14, 5, 9});
    CreateCallTables(program.analysis);
    program.LogName = "Terminat.Log";
    program.analysis.StartDate = " 1/Dec/1995";
    program.analysis.EndDate = "20/Dec/1995";
    program.analysis.CurrencyLabel = "DM";
  }
  ~SummaryTest() override { FixLocalTime(std::nullopt); }

  // Points screen at the new screen as well, so keys have to be queued after this call, not before
  // it.
  void InstallScreen(int rows) { screen = &kit::InstallHeadless(rows); }

  // A new entry holding these sums; gives its row.
  int AddEntry(Category category, const std::string& key, std::int64_t calls,
               std::int64_t hours = 0, std::int64_t minutes = 1, std::int64_t seconds = 0,
               double cost = 1.0) {
    return test_support::AddEntry(program.analysis.Tables[category], key, calls, hours, minutes,
                                  seconds, cost);
  }

  void AddEntries(Category category, int count) {
    // Calls fall from 99 downwards, so the entries already stand in order of most calls and
    // "System n" is expected on the nth line.
    for (int i = 1; i <= count; ++i) AddEntry(category, "System " + std::to_string(i), 100 - i);
  }

  std::string Report() const { return ReadFileBytes(directory.Path() / "Dialsum.log"); }

  // Splits at CR LF only, so a lone LF stays inside its line. "a\r\n\r\n" gives "a" and an empty
  // line.
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
      lines.push_back(text.substr(start, end - start));
    }
    // Text after the last CR LF isn't returned, so it is reported here instead of being lost
    // unnoticed.
    EXPECT_EQ(start, text.size()) << "the last line has no CR LF";
    return lines;
  }

  test_support::TempDirectory directory;
  test_support::CurrentDirectoryGuard inDirectory{directory.Path()};
  Dialsum program;
};

}  // namespace dialsum
