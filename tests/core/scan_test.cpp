#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/progress_percent.h"
#include "file_bytes.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "scan_fixture.h"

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

// The log has calls on the 4th, two on the 5th, one on the 6th whose cost line is dated the
// 7th, and one on the 7th.
TEST_P(WindowTest, CountsTheCallsOfTheWindow) {
  const WindowCase& c = GetParam();
  UseFixture("scan/four_days.log");
  program.WantWindow = c.wantWindow;
  program.StartDate = c.startDate;
  program.EndDate = c.endDate;
  EXPECT_EQ(Scan(), c.failure);
  EXPECT_EQ(VoiceNumbers(Entries(kVoice)), c.calls);
  EXPECT_EQ(program.StartDate, c.startAfter);
  EXPECT_EQ(program.EndDate, c.endAfter);
  EXPECT_EQ(program.WantWindow, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowTest,
    testing::Values(
        WindowCase{"NoWindowFromTheFirstToTheLastDatedLine",
                   0,
                   "",
                   "",
                   {"0104", "0105", "0155", "0106", "0107"},
                   " 4/Jan/1995",
                   " 7/Jan/1995"},
        WindowCase{"TheEndDateIsNotCounted",
                   -1,
                   " 5/Jan/1995",
                   " 6/Jan/1995",
                   {"0105", "0155"},
                   " 5/Jan/1995",
                   " 6/Jan/1995"},
        WindowCase{"CommandLineDatesAreConverted",
                   -1,
                   "950105",
                   "950106",
                   {"0105", "0155"},
                   " 5/Jan/1995",
                   " 6/Jan/1995"},
        // A record begun before the end date is read to its end across lines of that date.
        WindowCase{"ARecordRunsIntoTheEndDate",
                   -1,
                   " 5/Jan/1995",
                   " 7/Jan/1995",
                   {"0105", "0155", "0106"},
                   " 5/Jan/1995",
                   " 7/Jan/1995"},
        // The next dated line of the same day stops the scan.
        WindowCase{"StartEqualToEnd",
                   -1,
                   " 5/Jan/1995",
                   " 5/Jan/1995",
                   {"0105"},
                   " 5/Jan/1995",
                   " 5/Jan/1995"},
        WindowCase{"AnEndDateOnNoLineRunsToTheEnd",
                   -1,
                   " 5/Jan/1995",
                   "10/Jan/1995",
                   {"0105", "0155", "0106", "0107"},
                   " 5/Jan/1995",
                   "10/Jan/1995"},
        WindowCase{"AStartDateOnNoLineReadsPastTheEnd",
                   -1,
                   " 3/Jan/1995",
                   " 6/Jan/1995",
                   {},
                   " 3/Jan/1995",
                   " 6/Jan/1995",
                   kPastEndOfFile},
        // Only the report mode given: from the first dated line, without an end.
        WindowCase{"AWindowWithoutDates",
                   -1,
                   "",
                   "",
                   {"0104", "0105", "0155", "0106", "0107"},
                   " 4/Jan/1995",
                   ""}),
    [](const testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

TEST_F(ScanTest, TheWindowsFirstLineBeingTheLastLineEndsTheScanWithoutDispatchingIt) {
  UseFixture("scan/window_opens_on_last_line.log");
  program.WantWindow = -1;
  program.StartDate = " 9/Jan/1995";
  program.EndDate = "10/Jan/1995";
  EXPECT_EQ(Scan(), std::nullopt);
  EXPECT_TRUE(Entries(kVoice).empty());
  EXPECT_EQ(program.LogProcessed, -1);
}

TEST_F(ScanTest, FinishingMarksTheLogProcessedAndCountsTheCharactersRead) {
  UseFixture("scan/four_days.log");
  const std::string bytes = ReadFileBytes(directory.Path() / "Terminat.Log");
  EXPECT_EQ(Scan(), std::nullopt);
  const auto lineEnds = std::count(bytes.begin(), bytes.end(), '\n');
  EXPECT_EQ(program.CharsRead, static_cast<std::int64_t>(bytes.size()) - 2 * lineEnds);
  EXPECT_EQ(program.LogSize, static_cast<std::int64_t>(bytes.size()));
  EXPECT_EQ(program.LogProcessed, -1);
  EXPECT_EQ(program.WindowOn, 0);
  EXPECT_FALSE(program.Log.IsOpen());
  EXPECT_EQ(program.LastDate, " 7/Jan/1995");
}

TEST_F(ScanTest, AMissingLogIsFailure53) {
  EXPECT_EQ(Scan(), kFileNotFound);
  EXPECT_EQ(program.LogProcessed, 0);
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
  for (const Case& c : cases) EXPECT_EQ(Dialsum::IsDatedLine(c.line), c.dated) << c.line;
}

// A batch summary returns to start-up, which ends the run; a log read again would be missing,
// and a missing log ends the run at once.
TEST_F(ScanTest, ASecondSummaryWithoutAWindowDoesNotReadTheLogAgain) {
  UseFixture("scan/four_days.log");
  ASSERT_EQ(Scan(), std::nullopt);
  std::filesystem::remove(directory.Path() / "Terminat.Log");
  EXPECT_NO_THROW(program.ScanUsageLog());
  EXPECT_EQ(Entries(kVoice).size(), 5u);
}

TEST_F(ScanTest, ASummaryWithAWindowOverALogReadBeforeReadsItAgain) {
  UseFixture("scan/four_days.log");
  ASSERT_EQ(Scan(), std::nullopt);
  program.WantWindow = -1;
  program.StartDate = " 5/Jan/1995";
  program.EndDate = " 6/Jan/1995";
  EXPECT_NO_THROW(program.ScanUsageLog());
  EXPECT_EQ(VoiceNumbers(Entries(kVoice)), (std::vector<std::string>{"0105", "0155"}));
}

TEST_F(ScanTest, InteractiveModeAsksWhetherADateRangeIsWanted) {
  kit::InstallHeadless();
  UseFixture("scan/four_days.log");
  program.BatchMode = 0;
  try {
    program.ScanUsageLog();
    FAIL() << "the question did not wait";
  } catch (const kit::ScriptExhausted& dry) {
    EXPECT_NE(std::string(dry.what()).find("Use Date Range For Report?"), std::string::npos)
        << dry.what();
  }
  EXPECT_EQ(program.LogProcessed, 0);
}

// The two windows opened last are closed at the first dated line; the one under them stays.
TEST_F(ScanTest, TheFirstDatedLineClosesTwoWindows) {
  kit::Headless& screen = kit::InstallHeadless();
  kit::FastPrint(5, 1, "under every window", 7);
  for (const char* label : {"first", "second", "third"}) {
    kit::OpenWindow(3, 1, 6, 40, kit::MakeAttr(15, 1), 1, 0, 0);
    kit::FastPrint(5, 3, label, kit::MakeAttr(15, 1));
  }
  UseFixture("scan/four_days.log");
  ASSERT_EQ(Scan(), std::nullopt);
  kit::CloseWindow(0);
  EXPECT_EQ(screen.Text(5, 1, 18), "under every window");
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
