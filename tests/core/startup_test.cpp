/*
 * Runs the program from its command line to its exit status. ApplyOptions is tried on word lists
 * alone; the other tests call StartUp on a small log in a scratch current directory, with keys
 * scripted on a headless screen and the clock fixed so that report dates can be compared. A
 * command line with a word in it gives a batch run, judged by its status and by Dialsum.log. An
 * empty one gives an interactive run, which either gets keys up to the end or stops where the
 * script runs dry, so that the screen at that point can be looked at.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/totals.h"
#include "core/colours.h"
#include "core/dialsum.h"
#include "kit/kit.h"
#include "report/report_clock.h"
#include "support/file_bytes.h"
#include "support/headless_screen.h"
#include "support/temp_directory.h"

namespace dialsum {
namespace {

using kit::keys::kEnter;
using Words = std::vector<std::string>;

// The first word plays two parts: with three characters or more it names the log, and it is read
// as an option as well. So "/F:" becomes the log's name and still sets WantWindow, while the two
// characters of "F:" leave the default name. A slash before an option and the case of its letter
// make no difference.
TEST(ApplyOptions, RecognisesTheOptionWordsInEitherCase) {
  struct Case {
    Words words;
    std::string logName;
    std::string startDate;
    std::string endDate;
    int reportMode;
    int wantWindow;
  };
  // WantWindow turns -1 as soon as an S:, E: or F: word is met, even one without a value such as
  // "S:". Words with another letter or a longer prefix, as "T:950101" and "SS:1", leave it 0. Of
  // two E: words the later one counts.
  const Case cases[] = {
      {{"Jan95.Log"}, "Jan95.Log", "", "", 'A', 0},
      {{"terminat.log", "s:950101", "e:950201", "f:o"},
       "terminat.log",
       "950101",
       "950201",
       'O',
       -1},
      {{"x.log", "/s:950101", "/E:950201", "/f:r"}, "x.log", "950101", "950201", 'R', -1},
      {{"F:O"}, "F:O", "", "", 'O', -1},  // a first word of three characters is the log's name
      {{"F:"}, "Terminat.Log", "", "", 'A', -1},
      {{"/F:"}, "/F:", "", "", 'A', -1},
      {{"/s"}, "Terminat.Log", "", "", 'A', 0},
      {{"ab", "S:950105"}, "Terminat.Log", "950105", "", 'A', -1},
      {{"x.log", "S:"}, "x.log", "", "", 'A', -1},
      {{"x.log", "T:950101", "SS:1"}, "x.log", "", "", 'A', 0},
      {{"x.log", "e:950201", "E:950301"}, "x.log", "", "950301", 'A', -1},
  };
  for (const Case& c : cases) {
    // A new program for each case, because the options are kept in its members and a date from one
    // case would show up in the next.
    Dialsum program;
    program.ApplyOptions(c.words);
    const std::string label = c.words.front() + " ...";
    EXPECT_EQ(program.LogName, c.logName) << label;
    EXPECT_EQ(program.analysis.StartDate, c.startDate) << label;
    EXPECT_EQ(program.analysis.EndDate, c.endDate) << label;
    EXPECT_EQ(program.ReportMode, c.reportMode) << label;
    EXPECT_EQ(program.analysis.WantWindow, c.wantWindow) << label;
  }
}

// A small log: two calls on the 5th of January, one on the 6th.
std::string LogLine(std::string_view date, std::string_view text) {
  // The date fills eleven characters, so a day of one digit comes with a leading blank, as in "
  // 5/Jan/1995".
  return std::string(date) + " 19:00:00  " + std::string(text) + "\r\n";
}
// One call takes three lines: the dialling, the phonebook entry and the costs. The amount has a
// decimal comma, and the lines share one time of day.
std::string BbsCall(std::string_view date, std::string_view name) {
  return LogLine(date, "Dialing " + std::string(name)) +
         LogLine(date, "Phonebook: " + std::string(name) + ", 0211 555 0192") +
         LogLine(date, "Costs: 0:12:05 = DM    1,20");
}
// Three calls under two names, so the BBS table gets two entries from it while the call total is
// 3.
const std::string kSmallLog = BbsCall(" 5/Jan/1995", "Rusty Modem BBS") +
                              BbsCall(" 5/Jan/1995", "Night Owl") +
                              BbsCall(" 6/Jan/1995", "Rusty Modem BBS");

class StartUpTest : public HeadlessScreenTest {
 protected:
  void SetUp() override {
    HeadlessScreenTest::SetUp();
    // The fixed time belongs to the process and not to the fixture, which is why TearDown has to
    // release it again.
    FixLocalTime(LocalTime{1995, 12, 20, 14, 5, 9});
  }
  void TearDown() override { FixLocalTime(std::nullopt); }

  std::string Report() const { return ReadFileBytes(directory.Path() / "Dialsum.log"); }

  // The order of these members matters: the guard needs the directory's path when it is built, and
  // destruction runs backwards, so the program goes first, then the guard, and the directory last.
  test_support::TempDirectory directory;
  test_support::CurrentDirectoryGuard inDirectory{directory.Path()};
  std::unique_ptr<Dialsum> program = std::make_unique<Dialsum>();
};

TEST_F(StartUpTest, BatchRunWritesTheReportWithoutAQuestionAndEndsWithStatusZero) {
  directory.AddFile("Small.Log", kSmallLog);
  // Two blanks and a tab separate the words here, so runs of blanks and tabs both have to work as
  // separators.
  EXPECT_EQ(program->StartUp("Small.Log  s:950105\te:950106 f:o"), 0);
  EXPECT_TRUE(screen->ScriptDone());
  EXPECT_EQ(screen->ticksWaited, 54);  // the date window stays on view, no title
  const std::string report = Report();
  // The options give dates as 950105, but the report prints them in the log's form, " 5/Jan/1995".
  EXPECT_NE(report.find(std::string(22, ' ') + " 5/Jan/1995 Through  6/Jan/1995\r\n"),
            std::string::npos)
      << report;
  // Two of the log's three calls are counted for this period; the interactive run without a date
  // range counts 3.
  EXPECT_NE(report.find("    2  Total Calls Made In Period"), std::string::npos) << report;
}

TEST_F(StartUpTest, BatchRunReplacesOrAppendsByTheModeLetter) {
  directory.AddFile("Small.Log", kSmallLog);
  directory.AddFile("Dialsum.log", "older report\r\n");
  // Without an F: word the mode is 'A', so the older report stays in front and the new one follows
  // after a blank line. Searching with rfind from position 0 tests how the text begins.
  EXPECT_EQ(program->StartUp("Small.Log"), 0);
  EXPECT_EQ(Report().rfind("older report\r\n\r\n     Report Date: 12-20-1995", 0), 0u);
  Dialsum second;
  // F:O replaces the file, so it now begins with the new report's own blank line and the older
  // text is gone.
  EXPECT_EQ(second.StartUp("Small.Log F:O"), 0);
  EXPECT_EQ(Report().rfind("\r\n     Report Date: 12-20-1995", 0), 0u);
}

TEST_F(StartUpTest, BatchRunOfAMissingLogEndsWithStatusTwo) {
  EXPECT_EQ(program->StartUp("Missing.Log"), Dialsum::kExitLogNotFound);
  // The message goes to the report file with the fixed date and time in front, since a batch run
  // asks nobody.
  EXPECT_EQ(Report().rfind("12-20-1995 14:05:09 Missing.Log not found. Program Aborting\r\n", 0),
            0u);
}

TEST_F(StartUpTest, ShortFirstWordKeepsTheDefaultLogInBatchMode) {
  directory.AddFile("Terminat.Log", kSmallLog);
  // "/x" is too short to name a log and is no option either, yet its mere presence makes this a
  // batch run.
  EXPECT_EQ(program->StartUp("/x"), 0);
  EXPECT_EQ(program->LogName, "Terminat.Log");
  EXPECT_EQ(program->BatchMode, -1);
  EXPECT_NE(Report().find("Analysing: Terminat.Log"), std::string::npos);
}

TEST_F(StartUpTest, CurrentDirIsTheDosDirectoryWithoutDriveOrLeadingBackslash) {
  directory.AddFile("Small.Log", kSmallLog);
  program->StartUp("Small.Log");
  // Dropping the first slash and turning the others round gives the DOS form: /tmp/abc becomes
  // tmp\abc.
  std::string expected = directory.Path().string().substr(1);
  for (char& c : expected) {
    if (c == '/') c = '\\';
  }
  EXPECT_EQ(program->CurrentDir, expected);
}

TEST_F(StartUpTest, InteractiveRunShowsTitleAsksForTheLogAndOffersTheMenu) {
  directory.AddFile("Terminat.Log", kSmallLog);
  screen->TypeAhead({'q'});  // typed during the title: discarded
  // The script holds no key of its own, so the run stops at its first question. Had the early 'q'
  // been kept, it would have answered that question.
  const std::string shown = ScreenWhenDry([&] { program->StartUp(""); });
  EXPECT_NE(shown.find("Use Terminat.Log?"), std::string::npos) << shown;
  // These are the 54 ticks of the title's pause, so nothing else on this path waits by the clock.
  EXPECT_EQ(screen->ticksWaited, 54);
  EXPECT_EQ(program->BatchMode, 0);
}

TEST_F(StartUpTest, InteractiveRunToTheMenuShowsTheHeader) {
  directory.AddFile("Terminat.Log", kSmallLog);
  screen->Type("Y");
  ScreenWhenDry([&] { program->StartUp(""); });
  EXPECT_EQ(screen->Text(2, 21, 37), "Dialsum Phone Expense Analysis V 1.07");
  EXPECT_EQ(screen->Text(3, 31, 18), "Using Terminat.Log");
  EXPECT_EQ(screen->Text(7, 31, 17), "    Main Menu    ");
  EXPECT_EQ(screen->Attr(1, 1), kit::MakeAttr(kYellow, kBlue));
}

TEST_F(StartUpTest, InteractiveSummaryThenQuitEndsWithStatusZero) {
  directory.AddFile("Terminat.Log", kSmallLog);
  // Keep the log; cost summary without a date range; the page; report Y; a second summary
  // without a date range from the tables; the page; no report; quit; the greeting's key.
  screen->Type("Y").Type("C").Type("N").Keys({kEnter}).Type("Y");
  screen->Type("C").Type("N").Keys({kEnter}).Type("n");
  screen->Type("Q").Type("x");
  EXPECT_EQ(program->StartUp(""), 0) << screen->Dump();
  EXPECT_TRUE(screen->ScriptDone());
  const std::string report = Report();
  EXPECT_NE(report.find("    3  Total Calls Made In Period"), std::string::npos) << report;
  // The first and the last match are at the same place only when the heading stands there once:
  // the Y wrote a report and the later n did not.
  EXPECT_EQ(report.find("Report Date"), report.rfind("Report Date"));  // one report only
}

TEST_F(StartUpTest, InteractiveQuitShowsTheGreetingAndClearsTheScreen) {
  directory.AddFile("Terminat.Log", kSmallLog);
  // The script leaves out the key that the greeting waits for, so the run stops with the greeting
  // still on the screen.
  screen->Type("YQ");
  ScreenWhenDry([&] { program->StartUp(""); });
  EXPECT_EQ(screen->Text(22, 26, 27), "Thank You for Using DIALSUM");
  EXPECT_NE(screen->Row(25).find("Hit any Key to Continue"), std::string::npos);
}

TEST_F(StartUpTest, NewUsageLogCommandResetsAndReadsTheChosenLog) {
  directory.AddFile("Terminat.Log", kSmallLog);
  directory.AddFile("Other.Log", BbsCall("10/Jan/1995", "Night Owl"));
  // Keep the log; summary (1 page, no report); new log: No, the finder lists two names, Enter
  // takes the first; no date range; the page; no report; quit.
  screen->Type("YCN").Keys({kEnter}).Type("n");
  screen->Type("N").Type("N").Keys({kEnter}).Type("N").Keys({kEnter}).Type("n");
  screen->Type("Q").Type("x");
  EXPECT_EQ(program->StartUp(""), 0) << screen->Dump();
  EXPECT_TRUE(screen->ScriptDone());
  EXPECT_EQ(program->LogName, "Other.Log");
  const CallTable& bbs = program->analysis.Tables[kBbs];
  // Night Owl also occurs in the first log, but as its second entry. One entry, standing in row 1,
  // shows that the tables were emptied before the new log was read; row 0 is kept for the total.
  EXPECT_EQ(EntryCount(bbs), 1);
  EXPECT_EQ(bbs.rows[1].key, "Night Owl");
}

}  // namespace
}  // namespace dialsum
