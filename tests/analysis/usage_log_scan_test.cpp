#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/progress_percent.h"
#include "scan_fixture.h"
#include "support/failure_expectations.h"

namespace dialsum {
namespace {

// The numbers of the voice calls filed, in the order of their rows.
std::vector<std::string> VoiceNumbers(const std::vector<Entry>& entries) {
  std::vector<std::string> numbers;
  for (const Entry& entry : entries) numbers.push_back(entry.key.substr(entry.key.size() - 4));
  return numbers;
}

struct WindowCase {
  const char* name;
  const char* fixture;
  int wantWindow;
  const char* startDate;
  const char* endDate;
  std::vector<std::string> calls;  // last four digits of each number called
  const char* startAfter;
  const char* endAfter;
  std::optional<int> failure = std::nullopt;
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

class WindowTest : public ScanTest, public testing::WithParamInterface<WindowCase> {};

// four_days.log has calls on the 4th, two on the 5th, one on the 6th whose cost line is dated
// the 7th, and one on the 7th of January 1995. calendar_gaps.log has one call a day on 28 and
// 30 December 1994, two on 2 January 1995, one on 4 January, 6 February, on a line dated 30
// February, and on 7 February.
TEST_P(WindowTest, CountsTheCallsOfTheWindow) {
  const WindowCase& c = GetParam();
  UseFixture(c.fixture);
  analysis.WantWindow = c.wantWindow;
  analysis.StartDate = c.startDate;
  analysis.EndDate = c.endDate;
  EXPECT_EQ(Scan(), c.failure);
  EXPECT_EQ(VoiceNumbers(Entries(kVoice)), c.calls);
  EXPECT_EQ(analysis.StartDate, c.startAfter);
  EXPECT_EQ(analysis.EndDate, c.endAfter);
  EXPECT_EQ(analysis.WantWindow, 0);
}

constexpr const char* kFourDays = "scan/four_days.log";
constexpr const char* kGaps = "scan/calendar_gaps.log";

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowTest,
    testing::Values(
        WindowCase{"NoWindowFromTheFirstToTheLastDatedLine",
                   kFourDays,
                   0,
                   "",
                   "",
                   {"0104", "0105", "0155", "0106", "0107"},
                   " 4/Jan/1995",
                   " 7/Jan/1995"},
        WindowCase{"TheEndDateIsNotCounted",
                   kFourDays,
                   -1,
                   " 5/Jan/1995",
                   " 6/Jan/1995",
                   {"0105", "0155"},
                   " 5/Jan/1995",
                   " 6/Jan/1995"},
        // A record begun before the end date is read to its end across lines of that date.
        WindowCase{"ARecordRunsIntoTheEndDate",
                   kFourDays,
                   -1,
                   " 5/Jan/1995",
                   " 7/Jan/1995",
                   {"0105", "0155", "0106"},
                   " 5/Jan/1995",
                   " 7/Jan/1995"},
        // The next dated line of the same day stops the scan.
        WindowCase{"StartEqualToEnd",
                   kFourDays,
                   -1,
                   " 5/Jan/1995",
                   " 5/Jan/1995",
                   {"0105"},
                   " 5/Jan/1995",
                   " 5/Jan/1995"},
        WindowCase{"AnEndAfterTheLastLineRunsToTheEnd",
                   kFourDays,
                   -1,
                   " 5/Jan/1995",
                   "10/Jan/1995",
                   {"0105", "0155", "0106", "0107"},
                   " 5/Jan/1995",
                   "10/Jan/1995"},
        WindowCase{"AStartBeforeTheFirstLineOpensAtTheFirstLine",
                   kFourDays,
                   -1,
                   " 3/Jan/1995",
                   " 6/Jan/1995",
                   {"0104", "0105", "0155"},
                   " 3/Jan/1995",
                   " 6/Jan/1995"},
        // Only the report mode given: from the first dated line to the last date read.
        WindowCase{"AWindowWithoutDates",
                   kFourDays,
                   -1,
                   "",
                   "",
                   {"0104", "0105", "0155", "0106", "0107"},
                   " 4/Jan/1995",
                   " 7/Jan/1995"},
        WindowCase{"AWindowWithoutAnEndEndsAtTheLastDateRead",
                   kGaps,
                   -1,
                   " 4/Jan/1995",
                   "",
                   {"0104", "0206", "0230", "0207"},
                   " 4/Jan/1995",
                   " 7/Feb/1995"},
        WindowCase{"BothEndsOnDaysWithLines",
                   kGaps,
                   -1,
                   "30/Dec/1994",
                   " 4/Jan/1995",
                   {"1230", "0102", "0112"},
                   "30/Dec/1994",
                   " 4/Jan/1995"},
        WindowCase{"AStartOnADayWithoutLinesOpensAtTheNextDayWithOne",
                   kGaps,
                   -1,
                   "29/Dec/1994",
                   " 4/Jan/1995",
                   {"1230", "0102", "0112"},
                   "29/Dec/1994",
                   " 4/Jan/1995"},
        WindowCase{"AnEndOnADayWithoutLinesStopsAtTheNextDayWithOne",
                   kGaps,
                   -1,
                   "30/Dec/1994",
                   " 1/Jan/1995",
                   {"1230"},
                   "30/Dec/1994",
                   " 1/Jan/1995"},
        WindowCase{"AcrossTheYearEndFromAndToDaysWithoutLines",
                   kGaps,
                   -1,
                   "31/Dec/1994",
                   " 3/Jan/1995",
                   {"0102", "0112"},
                   "31/Dec/1994",
                   " 3/Jan/1995"},
        // The line that opens the scan is dispatched before any end test.
        WindowCase{"AnEndBeforeTheStartCountsTheFirstLineOnly",
                   kGaps,
                   -1,
                   " 2/Jan/1995",
                   "30/Dec/1994",
                   {"0102"},
                   " 2/Jan/1995",
                   "30/Dec/1994"},
        WindowCase{"AStartAfterTheLastLineReadsPastTheEnd",
                   kGaps,
                   -1,
                   " 8/Feb/1995",
                   "",
                   {},
                   " 8/Feb/1995",
                   "",
                   kPastEndOfFile},
        // The month is read in any letter case and the day with a leading zero.
        WindowCase{"DatesInOtherForms",
                   kGaps,
                   -1,
                   "02/JAN/1995",
                   "06/feb/1995",
                   {"0102", "0112", "0104"},
                   "02/JAN/1995",
                   "06/feb/1995"},
        // A six-character batch date that was no YYMMDD is left as given: no line equals it.
        WindowCase{"AnUnreadableStartOpensNowhere",
                   kGaps,
                   -1,
                   "95AB01",
                   " 4/Jan/1995",
                   {},
                   "95AB01",
                   " 4/Jan/1995",
                   kPastEndOfFile},
        WindowCase{"AnUnreadableEndIsNeverReached",
                   kGaps,
                   -1,
                   " 4/Jan/1995",
                   "95AB01",
                   {"0104", "0206", "0230", "0207"},
                   " 4/Jan/1995",
                   "95AB01"},
        // A date that is no day of the calendar is compared as text: only its own line opens
        // or ends the window, and readable bounds pass over that line.
        WindowCase{"ADateThatIsNoDayMatchesItsOwnText",
                   kGaps,
                   -1,
                   "30/Feb/1995",
                   "",
                   {"0230", "0207"},
                   "30/Feb/1995",
                   " 7/Feb/1995"},
        WindowCase{"AnEndThatIsNoDayStopsAtItsOwnLine",
                   kGaps,
                   -1,
                   " 6/Feb/1995",
                   "30/Feb/1995",
                   {"0206"},
                   " 6/Feb/1995",
                   "30/Feb/1995"},
        WindowCase{"ReadableBoundsPassOverALineThatIsNoDay",
                   kGaps,
                   -1,
                   " 1/Feb/1995",
                   " 7/Feb/1995",
                   {"0206", "0230"},
                   " 1/Feb/1995",
                   " 7/Feb/1995"}),
    [](const testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

TEST_F(ScanTest, TheWindowsFirstLineBeingTheLastLineEndsTheScanWithoutDispatchingIt) {
  UseFixture("scan/window_opens_on_last_line.log");
  analysis.WantWindow = -1;
  analysis.StartDate = " 9/Jan/1995";
  analysis.EndDate = "10/Jan/1995";
  EXPECT_EQ(Scan(), std::nullopt);
  EXPECT_TRUE(Entries(kVoice).empty());
  EXPECT_EQ(analysis.LogProcessed, -1);
}

TEST_F(ScanTest, FinishingMarksTheLogProcessedAndCountsTheLinesAndCharactersRead) {
  UseFixture("scan/four_days.log");
  const std::string bytes = log;
  EXPECT_EQ(Scan(), std::nullopt);
  const auto lineEnds = std::count(bytes.begin(), bytes.end(), '\n');
  EXPECT_EQ(scan.Log.CharsRead(), static_cast<std::int64_t>(bytes.size()) - 2 * lineEnds);
  EXPECT_EQ(scan.Log.LinesRead(), lineEnds);
  EXPECT_EQ(analysis.LogSize, static_cast<std::int64_t>(bytes.size()));
  EXPECT_EQ(analysis.LogProcessed, -1);
  EXPECT_EQ(analysis.WindowOn, 0);
  EXPECT_FALSE(scan.Log.IsOpen());
  EXPECT_EQ(analysis.LastDate, " 7/Jan/1995");
}

TEST_F(ScanTest, AMissingLogIsFailure53) {
  EXPECT_EQ(test_support::FailureCode([&] { scan.ReadUsageLog("/nonexistent/Terminat.Log", 0); }),
            kFileNotFound);
  EXPECT_EQ(analysis.LogProcessed, 0);
}

// The progress box changes with the percent only, from the first pass of the reading loop;
// the lines before the window's first line take down the screen the scan began on.
TEST_F(ScanTest, TheEventsComeAtTheirPointsOfTheScan) {
  UseFixture("scan/four_days.log");
  analysis.WantWindow = -1;
  analysis.StartDate = " 5/Jan/1995";
  analysis.EndDate = " 7/Jan/1995";
  EXPECT_EQ(Scan(), std::nullopt);
  EXPECT_EQ(events.windowFirstDates, (std::vector<std::string>{" 4/Jan/1995"}));
  EXPECT_GE(events.datedLinesBeforeWindow, 2);
  EXPECT_EQ(events.scansStarted, 1);
  EXPECT_EQ(events.scansFinished, 1);
  ASSERT_FALSE(events.percents.empty());
  EXPECT_TRUE(std::is_sorted(events.percents.begin(), events.percents.end()));
  EXPECT_EQ(std::adjacent_find(events.percents.begin(), events.percents.end()),
            events.percents.end());
}

TEST_F(ScanTest, DatedLinesHaveTwentyThreeCharactersAndANonZeroDay) {
  struct Case {
    std::string line;
    bool dated;
  };
  const Case cases[] = {
      {" 5/Jan/1995 10:00:00  X", true},
      {" 5/Jan/1995 10:00:00  ", false},  // 22 characters
      {"15/Jan/1995 10:00:00  Dialing", true},
      {"05/Jan/1995 10:00:00  Dialing", true},
      {"00/Jan/1995 10:00:00  Dialing", false},
      {" 0/Jan/1995 10:00:00  Dialing", false},
      {"0 /Jan/1995 10:00:00  Dialing", false},
      {"ab/Jan/1995 10:00:00  Dialing", false},
      {"  /Jan/1995 10:00:00  Dialing", false},
      {"5//Jan/1995 10:00:00  Dialing", true},
      {"-5/Jan/1995 10:00:00  Dialing", true},  // as a number, -5 is not 0
      {".5/Jan/1995 10:00:00  Dialing", true},
      {std::string("\0\0/Jan/1995 10:00:00  Dialing", 29), false},
  };
  for (const Case& c : cases) EXPECT_EQ(UsageLogScan::IsDatedLine(c.line), c.dated) << c.line;
}

TEST(ProgressPercent, RoundsHalvesToTheEvenPercent) {
  struct Case {
    std::int64_t done;
    std::int64_t total;
    int percent;
  };
  const Case cases[] = {{0, 8, 0},   {1, 8, 12},  {3, 8, 38},      {5, 8, 62}, {8, 8, 100},
                        {1, 200, 0}, {3, 200, 2}, {199, 200, 100}, {1, 3, 33}, {2, 3, 67},
                        {0, 0, 0},   {500, 0, 0}, {9, 8, 112}};
  for (const Case& c : cases) {
    EXPECT_EQ(ProgressPercent(c.total).Of(c.done), c.percent) << c.done << " of " << c.total;
  }
}

// The figure is recomputed only when it can change: every count still gives the exact figure.
TEST(ProgressPercent, FollowsAGrowingCountExactly) {
  for (const std::int64_t total : {1, 7, 8, 200, 333, 1000, 4096}) {
    ProgressPercent progress(total);
    for (std::int64_t done = 0; done <= total + 3; ++done) {
      const double exact = std::nearbyint(100.0 * static_cast<double>(done) / total);
      ASSERT_EQ(progress.Of(done), exact) << done << " of " << total;
    }
  }
}

}  // namespace
}  // namespace dialsum
