/*
 * Checks what the user is left with when a run goes wrong: the screen, the report file, the
 * standard error text and the exit status. Covered are a missing log, a log cut off inside a call,
 * dates that match no line, a report that cannot be written and a shortage of memory. A test
 * chooses its mode with Batch or Interactive and then runs ScanUsageLog or HandleFailure. The
 * program ends by throwing ExitRequest, which ExitStatusOf turns into a status. Interactive tests
 * script their keys first; ScreenWhenDry is for those whose script stops at the screen to be
 * checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/call_tables.h"
#include "core/dialsum.h"
#include "core/exit_request.h"
#include "kit/kit.h"
#include "report/report_clock.h"
#include "support/file_bytes.h"
#include "support/headless_screen.h"
#include "support/temp_directory.h"

namespace dialsum {
namespace {

using kit::keys::kEnter;

constexpr std::string_view kGreetingLine = "                    Thank You for Using DIALSUM\r\n";
// The text names Inside.Log, so a test that expects it must give its log that name. The double
// blank before "from" and the blank before the last line end belong to the expected text.
constexpr std::string_view kEndOfFileLines =
    "While Attempting to use: Inside.Log\r\n"
    "Dialsum has detected an error in the Usage Log causing an abnormal\r\n"
    "abort.  Either the Phone Number or Elapsed Time is missing  from\r\n"
    "the usage log (probably the latter). Or there is no EOF Marker\r\n"
    "Please check the log and ensure that for each connect there is a\r\n"
    " corresponding elapsed time \r\n";

// A usage-log line: the date field, the time, and the message text from column 23.
std::string LogLine(std::string_view date, std::string_view text) {
  // A one-digit day has a blank in front, which makes the date 11 characters: " 5/Jan/1995". With
  // the 11 of the time field the text begins at column 23.
  return std::string(date) + " 19:00:00  " + std::string(text) + "\r\n";
}

// Four lines make one complete call. The cost line comes last and completes it; without that line
// the call is not counted.
std::string BbsCall(std::string_view date, std::string_view name, std::string_view cost) {
  return LogLine(date, "Dialing " + std::string(name)) +
         LogLine(date, "Phonebook: " + std::string(name) + ", 0211 555 0192") +
         LogLine(date, "Connect speed : 14400/ARQ") +
         LogLine(date, "Costs: 0:12:05 = DM    " + std::string(cost));
}

// A complete call on the 5th, then a call on the 6th that the log cuts off before its cost line.
const std::string kEndsInsideARecord =
    BbsCall(" 5/Jan/1995", "Rusty Modem BBS", "1,20") +
    LogLine(" 6/Jan/1995", "Dialing Night Owl") +
    LogLine(" 6/Jan/1995", "Phonebook: Night Owl, 089 555 0163") +
    LogLine(" 6/Jan/1995", "Connect speed : 14400/ARQ");

// Calls on the 5th and the 7th; the 6th has no call.
const std::string kQuietDay = BbsCall(" 5/Jan/1995", "Rusty Modem BBS", "1,20") +
                              LogLine(" 6/Jan/1995", "Terminate 1.51 loaded") +
                              BbsCall(" 7/Jan/1995", "Night Owl", "2,30");

class FailureTest : public HeadlessScreenTest {
 protected:
  void SetUp() override {
    HeadlessScreenTest::SetUp();
    // Fixes the time stamp of the failure lines, which therefore begin with "12-20-1995 14:05:09".
    FixLocalTime(LocalTime{1995, 12, 20, 14, 5, 9});
    CreateCallTables(program->analysis);
  }
  // The fixed time does not belong to the fixture object, so it has to be released, or later tests
  // in the same process would still run in 1995.
  void TearDown() override { FixLocalTime(std::nullopt); }

  void Batch(std::string_view logName) {
    // These flags use -1 for true and 0 for false.
    program->BatchMode = -1;
    program->LogName = logName;
  }
  void Interactive(std::string_view logName) {
    program->BatchMode = 0;
    program->LogName = logName;
  }

  // The status the run ends with, or nothing when the routine returned.
  static std::optional<int> ExitStatusOf(const std::function<void()>& routine) {
    try {
      routine();
    } catch (const ExitRequest& request) {
      return request.status;
    }
    return std::nullopt;
  }

  std::optional<int> RunBatchScan() {
    return ExitStatusOf([&] {
      // A scan that ends the program itself throws out of the lambda, and ExitProgram is not
      // reached; when the scan returns, ExitProgram supplies the status.
      program->ScanUsageLog();
      program->ExitProgram();
    });
  }

  std::string Report() const { return ReadFileBytes(directory.Path() / "Dialsum.log"); }

  test_support::TempDirectory directory;
  // Declared after directory because it is built from its path. Members are destroyed in reverse
  // order, so the guard is gone before the directory it refers to.
  test_support::CurrentDirectoryGuard inDirectory{directory.Path()};
  // Held by pointer so that a test can put a new program in its place between cases.
  std::unique_ptr<Dialsum> program = std::make_unique<Dialsum>();
};

TEST_F(FailureTest, InteractiveMissingLogShowsTheRedBoxAndTheGreeting) {
  Interactive("Missing.Log");
  screen->Type("N");  // no date range
  // The script holds no key for the final wait, so the screen is caught with the greeting still on
  // it. In the attributes below, 79 is 4 x 16 + 15, white on red, and 95 is 5 x 16 + 15, white on
  // magenta.
  ScreenWhenDry([&] { program->ScanUsageLog(); });
  EXPECT_EQ(screen->Text(8, 8, 1), "╔");
  EXPECT_EQ(screen->Attr(8, 8), 79);
  EXPECT_EQ(screen->Text(13, 71, 1), "╝");
  EXPECT_EQ(screen->Text(10, 21, 51), "DESIGNATED USAGE LOG NOT FOUND IN CURRENT DIRECTORY");
  EXPECT_EQ(screen->Attr(10, 21), 79);
  EXPECT_EQ(screen->Text(12, 13, 54), "PLEASE ENSURE ALL DIALSUM FILES ARE IN COMMS DIRECTORY");
  EXPECT_EQ(screen->Text(21, 23, 1), "╔");
  EXPECT_EQ(screen->Text(22, 26, 27), "Thank You for Using DIALSUM");
  EXPECT_EQ(screen->Attr(22, 26), 95);
  EXPECT_NE(screen->Row(25).find("Hit any Key to Continue"), std::string::npos) << screen->Dump();
  EXPECT_FALSE(std::filesystem::exists(directory.Path() / "Dialsum.log"));
}

TEST_F(FailureTest, InteractiveMissingLogEndsWithStatusZeroAfterAKeyOnAClearedScreen) {
  Interactive("Missing.Log");
  screen->Type("Nx");
  // Interactively a missing log still ends with 0, as the user has seen the message; batch mode
  // has a status of its own for it.
  EXPECT_EQ(ExitStatusOf([&] { program->ScanUsageLog(); }), 0);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(screen->Row(row), std::string(80, ' ')) << row;
}

TEST_F(FailureTest, BatchMissingLogWritesItsLineAndEndsWithStatusTwo) {
  Batch("Missing.Log");
  EXPECT_EQ(RunBatchScan(), Dialsum::kExitLogNotFound);
  EXPECT_EQ(Report(), "12-20-1995 14:05:09 Missing.Log not found. Program Aborting\r\n\r\n" +
                          std::string(kGreetingLine));
}

TEST_F(FailureTest, BatchMissingLogAppendsToAnEarlierReport) {
  directory.AddFile("Dialsum.log", "an earlier report\r\n");
  Batch("Missing.Log");
  EXPECT_EQ(RunBatchScan(), Dialsum::kExitLogNotFound);
  // Searching backwards from position 0 can match only at the very start, so 0 means that the
  // report begins with the earlier text and the new line follows it directly.
  EXPECT_EQ(Report().rfind("an earlier report\r\n12-20-1995 14:05:09 Missing.Log", 0), 0u);
}

TEST_F(FailureTest, InteractiveLogEndingInsideARecordContinuesWithWhatWasCounted) {
  directory.AddFile("Inside.Log", kEndsInsideARecord);
  Interactive("Inside.Log");
  screen->Type("NY");  // no date range; continue past the failure
  ScreenWhenDry([&] { program->ScanUsageLog(); });
  // The call on the 6th has no cost line and is left out of the rows, but its lines were read, so
  // the period still runs to the 6th.
  EXPECT_EQ(screen->Text(8, 23, 31), " 5/Jan/1995 Through  6/Jan/1995") << screen->Dump();
  EXPECT_EQ(screen->Text(9, 24, 32), "You Called the following BBS's :");
  EXPECT_NE(screen->Row(11).find("Rusty Modem BBS"), std::string::npos) << screen->Dump();
  EXPECT_EQ(screen->Row(12).find("Night Owl"), std::string::npos);
  EXPECT_EQ(program->analysis.LogProcessed, -1);
}

TEST_F(FailureTest, InteractiveContinueAsksTheQuestionInRed) {
  directory.AddFile("Inside.Log", kEndsInsideARecord);
  Interactive("Inside.Log");
  // Answers the date range and nothing more, so the script runs dry at the question itself.
  screen->Type("N");
  const std::string shown = ScreenWhenDry([&] { program->ScanUsageLog(); });
  EXPECT_NE(shown.find("End of File reached abnormally. Continue?"), std::string::npos) << shown;
}

TEST_F(FailureTest, InteractiveContinuedSummaryReturnsToTheMenu) {
  directory.AddFile("Inside.Log", kEndsInsideARecord);
  Interactive("Inside.Log");
  screen->Type("NY").Keys({kEnter}).Type("n");  // page key, then no report
  // An empty result shows that the scan returned instead of ending the program, and ScriptDone
  // that both later prompts really asked for their keys.
  EXPECT_EQ(ExitStatusOf([&] { program->ScanUsageLog(); }), std::nullopt);
  EXPECT_TRUE(screen->ScriptDone());
  EXPECT_FALSE(std::filesystem::exists(directory.Path() / "Dialsum.log"));
}

TEST_F(FailureTest, InteractiveNoAtTheQuestionEndsWithTheGreeting) {
  directory.AddFile("Inside.Log", kEndsInsideARecord);
  Interactive("Inside.Log");
  screen->Type("NN");
  ScreenWhenDry([&] { program->ScanUsageLog(); });
  EXPECT_EQ(screen->Text(22, 26, 27), "Thank You for Using DIALSUM");
}

TEST_F(FailureTest, InteractiveNoEndsWithStatusZero) {
  directory.AddFile("Inside.Log", kEndsInsideARecord);
  Interactive("Inside.Log");
  // The second "N" declines to continue, and "x" answers the wait at the greeting.
  screen->Type("NNx");
  EXPECT_EQ(ExitStatusOf([&] { program->ScanUsageLog(); }), 0);
}

TEST_F(FailureTest, BatchLogEndingInsideARecordWritesTheExplanationOnce) {
  directory.AddFile("Inside.Log", kEndsInsideARecord);
  Batch("Inside.Log");
  EXPECT_EQ(RunBatchScan(), Dialsum::kExitFailureReported);
  // The complete call of the 5th is not summarised here, although the interactive run shows it
  // after "Y". Comparing the whole file proves that the explanation is there once and no report
  // header with it.
  EXPECT_EQ(Report(), std::string(kEndOfFileLines) +
                          "12-20-1995 14:05:09 Nothing to process in: Inside.Log\r\n\r\n" +
                          std::string(kGreetingLine));
}

TEST_F(FailureTest, BatchStartDateOnNoLineReadsPastTheEnd) {
  directory.AddFile("Inside.Log", kQuietDay);
  Batch("Inside.Log");
  // S: takes the year first, so this is 1 March 1995. No line bears that date; the search for it
  // runs to the end of the log and gives the same explanation as a log that is cut off.
  program->ApplyOptions({"Inside.Log", "S:950301"});
  EXPECT_EQ(RunBatchScan(), Dialsum::kExitFailureReported);
  EXPECT_EQ(Report(), std::string(kEndOfFileLines) +
                          "12-20-1995 14:05:09 Nothing to process in: Inside.Log\r\n\r\n" +
                          std::string(kGreetingLine));
}

TEST_F(FailureTest, InteractiveStartDateOnNoLineGivesAnEmptySummary) {
  directory.AddFile("Quiet.Log", kQuietDay);
  Interactive("Quiet.Log");
  // The dates are typed day first: "01/03/95" becomes " 1/Mar/1995" and not 3 January. The final
  // "Y" is the last key needed, as a summary without rows has no page to wait at.
  screen->Type("Y")
      .Keys({kit::keys::kCtrlEnd})
      .Type("01/03/95")
      .Keys({kEnter, kit::keys::kCtrlEnd})
      .Type("01/04/95")
      .Keys({kEnter})
      .Type("Y");  // continue
  EXPECT_EQ(ExitStatusOf([&] { program->ScanUsageLog(); }), std::nullopt) << screen->Dump();
  EXPECT_TRUE(screen->ScriptDone());
  EXPECT_EQ(program->analysis.StartDate, " 1/Mar/1995");
  EXPECT_EQ(program->analysis.EndDate, " 1/Apr/1995");
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(screen->Row(row), std::string(80, ' ')) << row;
}

TEST_F(FailureTest, InteractiveStartDateOnNoLineAsksWhetherToContinue) {
  directory.AddFile("Quiet.Log", kQuietDay);
  Interactive("Quiet.Log");
  // The same keys without the closing "Y", so the script ends at the question.
  screen->Type("Y")
      .Keys({kit::keys::kCtrlEnd})
      .Type("01/03/95")
      .Keys({kEnter, kit::keys::kCtrlEnd})
      .Type("01/04/95")
      .Keys({kEnter});
  const std::string shown = ScreenWhenDry([&] { program->ScanUsageLog(); });
  EXPECT_NE(shown.find("End of File reached abnormally. Continue?"), std::string::npos) << shown;
}

// A window kept from before with a start and no end date: the period shown ends at the last
// date the scan read, whether the log ran to its end or the user continued past a failure.
TEST_F(FailureTest, InteractiveWindowWithoutAnEndShowsTheLastDateRead) {
  struct Case {
    const char* log;
    const char* keys;  // no date range asked; "Y" continues past a failure
    const char* period;
  };
  const Case cases[] = {{kQuietDay.c_str(), "N", " 5/Jan/1995 Through  7/Jan/1995"},
                        {kEndsInsideARecord.c_str(), "NY", " 5/Jan/1995 Through  6/Jan/1995"}};
  for (const Case& c : cases) {
    // The script of the case before has run dry, so each case gets a new screen and a new program.
    // SetUp made tables for the first program only, hence the call to CreateCallTables here.
    screen = &kit::InstallHeadless();
    program = std::make_unique<Dialsum>();
    CreateCallTables(program->analysis);
    directory.AddFile("Window.Log", c.log);
    Interactive("Window.Log");
    // Set by hand because the "N" in the script means no dates are entered; it leaves the window
    // as it was.
    program->analysis.WindowOn = -1;
    program->analysis.StartDate = " 5/Jan/1995";
    program->analysis.EndDate = "";
    screen->Type(c.keys);
    ScreenWhenDry([&] { program->ScanUsageLog(); });
    EXPECT_EQ(Shown(8, 23, 31), c.period) << screen->Dump();
    // The start date takes 11 characters and " Through " 9, so the end date begins at index 20.
    // The empty EndDate must have been filled with it.
    EXPECT_EQ(program->analysis.EndDate, std::string(c.period).substr(20)) << c.keys;
  }
}

TEST_F(FailureTest, BatchWindowWithoutACallWritesOnlyTheFailureLine) {
  directory.AddFile("Quiet.Log", kQuietDay);
  Batch("Quiet.Log");
  // The call on the 7th stays out although the window is given as ending on the 7th, and the 6th
  // has none. The start date does occur in the log, and the end-of-file explanation is not
  // written.
  program->ApplyOptions({"Quiet.Log", "S:950106", "E:950107"});
  EXPECT_EQ(RunBatchScan(), Dialsum::kExitFailureReported);
  EXPECT_EQ(Report(), "12-20-1995 14:05:09 Nothing to process in: Quiet.Log\r\n\r\n" +
                          std::string(kGreetingLine));
}

TEST_F(FailureTest, BatchSummaryEndsWithItsClosingLinesAndStatusZero) {
  directory.AddFile("Quiet.Log", kQuietDay);
  Batch("Quiet.Log");
  EXPECT_EQ(RunBatchScan(), 0);
  const std::string report = Report();
  const std::string closing = std::string(79, '=') + "\r\n\r\n" + std::string(kGreetingLine);
  // Needed before the subtraction below: for a report shorter than the closing lines the unsigned
  // difference would wrap round and substr would throw.
  ASSERT_GE(report.size(), closing.size());
  EXPECT_EQ(report.substr(report.size() - closing.size()), closing) << report;
  EXPECT_EQ(report.find("Nothing to process"), std::string::npos);
}

TEST_F(FailureTest, BatchFailureWhileTheReportIsOpenIsAppendedToIt) {
  Batch("Quiet.Log");
  // Sets up by hand the state in the middle of a summary, with the file open and ReportOpen set.
  // The failure line must then follow what is already written.
  program->Report.Open(kit::HostPath(kReportFileName), false);
  program->Report.WriteLine("header block");
  program->ReportOpen = -1;
  EXPECT_EQ(
      ExitStatusOf([&] { program->HandleFailure(Failure(kOtherFailure, "cost sum too large")); }),
      Dialsum::kExitFailureReported);
  EXPECT_EQ(Report(),
            "header block\r\n12-20-1995 14:05:09 Nothing to process in: Quiet.Log\r\n\r\n" +
                std::string(kGreetingLine));
}

// A summary that fails after its report was begun and is shown again leaves the file as it
// was: continued from interactively, or a shortage of memory tried again in batch mode.
TEST_F(FailureTest, ASummaryShownAgainAfterAFailureKeepsNoPartOfItsReport) {
  const std::string earlier = "earlier report\r\n";
  struct Case {
    bool batch;
    Failure failure;
  };
  const Case cases[] = {{false, Failure(kOtherFailure, "cost total too large")},
                        {true, Failure(kOutOfMemory, "out of memory")}};
  for (const Case& c : cases) {
    directory.AddFile("Dialsum.log", earlier);
    c.batch ? Batch("Quiet.Log") : Interactive("Quiet.Log");
    // Marks the scan as finished, so the failure counts as one of the summary, which can be shown
    // again.
    program->analysis.LogProcessed = -1;
    program->Report.Open(kit::HostPath(kReportFileName), true);
    program->Report.WriteLine("header block");
    program->ReportOpen = -1;
    // Answers the question in the interactive case; a new try after a shortage of memory asks
    // nothing.
    screen->Type("Y");
    EXPECT_EQ(ExitStatusOf([&] { program->HandleFailure(c.failure); }), std::nullopt);
    EXPECT_FALSE(program->Report.IsOpen());
    EXPECT_EQ(Report(), earlier) << c.batch;
  }
}

TEST_F(FailureTest, BatchReportThatCannotBeWrittenEndsInOrderWithStatusOne) {
  directory.AddFile("Quiet.Log", kQuietDay);
  // A directory of that name cannot be opened as a file, so writing the report fails whatever
  // rights the test runs with.
  directory.AddDirectory("Dialsum.log");
  Batch("Quiet.Log");
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunBatchScan(), Dialsum::kExitFailureReported);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("Dialsum.log"), std::string::npos) << said;
  // Said once, though the failure line cannot be written either.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_TRUE(std::filesystem::is_directory(directory.Path() / "Dialsum.log"));
}

TEST_F(FailureTest, InteractiveReportThatCannotBeWrittenAsksAndShowsTheSummaryAgain) {
  directory.AddFile("Quiet.Log", kQuietDay);
  directory.AddDirectory("Dialsum.log");
  Interactive("Quiet.Log");
  // No date range; the page; Y to the report, which fails; continue; the page again; no report.
  screen->Type("N").Keys({kEnter}).Type("Y").Type("Y").Keys({kEnter}).Type("n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(ExitStatusOf([&] { program->ScanUsageLog(); }), std::nullopt) << screen->Dump();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(screen->ScriptDone());
  // A report that could not be written is never silent.
  EXPECT_EQ(said.rfind("dialsum: Dialsum.log: cannot open", 0), 0u) << said;
}

TEST_F(FailureTest, InteractiveReportThatCannotBeWrittenAndNoEndsWithStatusZero) {
  directory.AddFile("Quiet.Log", kQuietDay);
  directory.AddDirectory("Dialsum.log");
  Interactive("Quiet.Log");
  // Page key, "Y" to the report that fails, "N" to continuing, then "x" for the wait at the
  // greeting.
  screen->Type("N").Keys({kEnter}).Type("Y").Type("N").Type("x");
  EXPECT_EQ(ExitStatusOf([&] { program->ScanUsageLog(); }), 0);
}

TEST_F(FailureTest, ShortageOfMemoryInTheSummaryIsTriedAgainAFewTimes) {
  Interactive("Quiet.Log");
  program->analysis.LogProcessed = -1;
  const Failure shortage(kOutOfMemory, "out of memory");
  // Three shortages in a row are passed over without a question, and no keys are scripted for
  // them. The fourth is treated like other failures and asks whether to continue, which keeps a
  // lasting shortage from repeating the summary for ever.
  for (int attempt = 1; attempt <= 3; ++attempt) {
    EXPECT_EQ(ExitStatusOf([&] { program->HandleFailure(shortage); }), std::nullopt);
  }
  EXPECT_TRUE(screen->ScriptDone());
  const std::string shown = ScreenWhenDry([&] { program->HandleFailure(shortage); });
  EXPECT_NE(shown.find("End of File reached abnormally. Continue?"), std::string::npos) << shown;
}

TEST_F(FailureTest, ShortageOfMemoryWhileReadingIsReportedAtOnce) {
  Batch("Quiet.Log");
  // LogProcessed has not been set here, so the shortage falls in the reading of the log. There is
  // no summary to try again, and the first one already ends the run.
  EXPECT_EQ(ExitStatusOf([&] { program->HandleFailure(Failure(kOutOfMemory, "out of memory")); }),
            Dialsum::kExitFailureReported);
  EXPECT_EQ(Report(), "12-20-1995 14:05:09 Nothing to process in: Quiet.Log\r\n\r\n" +
                          std::string(kGreetingLine));
}

}  // namespace
}  // namespace dialsum
