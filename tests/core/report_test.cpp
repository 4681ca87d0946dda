/*
 * Drives ShowSummary with scripted key presses over a small hand-made analysis and compares the
 * text left in Dialsum.log with the expected lines. Keys must be queued before the call, since a
 * wait with no key left throws ScriptExhausted; some tests use that to stop at a question and look
 * at the screen. With BatchMode set no keys are needed and a written report stays open after the
 * summary, so those tests close it before reading the file. ReportSettled carries an answered
 * report question over to the next summary.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/dialsum.h"
#include "kit/kit.h"
#include "summary_fixture.h"
#include "support/failure_expectations.h"

namespace dialsum {
namespace {

constexpr int kEnter = kit::keys::kEnter;

using test_support::ExpectOtherFailure;

std::string Repeat(char ch, std::size_t count) { return std::string(count, ch); }

// The report of the fixture analysis below, line by line.
const std::vector<std::string> kFixtureReport = {
    "",
    "     Report Date: 12-20-1995                     Time Of Report: 14:05:09",
    "",
    "                            Analysing: Terminat.Log",
    "",
    "                                For The Period",
    "",
    "                       1/Dec/1995 Through 20/Dec/1995",
    "",
    "    You Have Called the following BBS's :",
    "",
    "Calls  System Name                       Time      Total Cost   Cost Per Call ",
    "",
    "    5  Black Cat                        0:59:50   DM     12.25    DM  2.45",
    "    2  Mustang BBS                      0:10:30   DM      1.50    DM  0.75",
    "    1  The Byte Shop                    1:00:05   DM      0.13    DM  0.13",
    Repeat('-', 77),
    "    8  Total Number of BBS Calls        2:10:25   DM     13.88    DM  1.73",
    "",
    "    You Made the following Voice calls:",
    "",
    "Calls  Voice Phone Numbers               Time      Total Cost   Cost Per Call ",
    "",
    "    1  0612345678                       0:02:00   DM      0.50    DM  0.50",
    Repeat('-', 77),
    "    1  Total Number of Voice calls      0:02:00   DM      0.50    DM  0.50",
    "",
    "",
    "    9  Total Calls Made In Period       2:12:25   DM     14.38    DM  1.60",
    Repeat('=', 79),
};

// The last line gets its line end too, so older text and further reports can be joined by plain
// concatenation.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class ReportTest : public SummaryTest {
 protected:
  // The numbers are calls, hours, minutes, seconds and cost. Entries go in out of listing order:
  // the report puts Black Cat first. The BBS totals are 5 + 2 + 1 = 8 calls, 0:59:50 + 0:10:30 +
  // 1:00:05 = 2:10:25, and 13.875 / 8, shown as 1.73 per call.
  void AddFixtureAnalysis() {
    AddEntry(kBbs, "Mustang BBS", 2, 0, 10, 30, 1.5);
    AddEntry(kBbs, "Black Cat", 5, 0, 59, 50, 12.25);
    // 0.125 is exact in binary and so a true tie at two decimals: the report must show 0.13, where
    // rounding to even would give 0.12.
    AddEntry(kBbs, "The Byte Shop", 1, 1, 0, 5, 0.125);
    AddEntry(kVoice, "0612345678", 1, 0, 2, 0, 0.5);
  }

  // A summary of two categories, one page each, with the report question answered.
  void SummaryAnswering(std::initializer_list<int> answers) {
    // This space brings up the question while the first category is still on the screen; the last
    // one leaves the second page.
    screen->Keys({' '});
    screen->Keys(answers);
    screen->Keys({' '});
    program.ShowSummary();
    // Fails if keys are left over; too few keys would already have thrown.
    EXPECT_TRUE(screen->ScriptDone());
  }

  // Looks for exactly this spelling, so on a case-sensitive file system DIALSUM.LOG does not
  // count.
  bool ReportExists() const { return std::filesystem::exists(directory.Path() / "Dialsum.log"); }
};

TEST_F(ReportTest, TheReportOfASummary) {
  AddFixtureAnalysis();
  SummaryAnswering({'Y'});
  EXPECT_EQ(Report(), Joined(kFixtureReport));
  EXPECT_FALSE(program.Report.IsOpen());
}

TEST_F(ReportTest, HeaderLines) {
  AddFixtureAnalysis();
  SummaryAnswering({'Y'});
  const std::vector<std::string> lines = Lines(Report());
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(lines[1],
            "     Report Date: 12-20-1995" + Repeat(' ', 21) + "Time Of Report: 14:05:09");
  // 5 blanks, 23 characters of date text and 21 blanks put the time at offset 49.
  EXPECT_EQ(lines[1].find("Time Of Report: "), 49u);
  EXPECT_EQ(lines[3].size(), 51u);
}

TEST_F(ReportTest, ACategoryOfThreeEntriesGivesTenLines) {
  AddFixtureAnalysis();
  SummaryAnswering({'Y'});
  const std::vector<std::string> lines = Lines(Report());
  // Nine header lines come first. The section is then title, blank, column heads, blank, three
  // entries, rule, total and blank, so n entries give n + 7 lines.
  const std::vector<std::string> section(lines.begin() + 9, lines.begin() + 19);
  EXPECT_EQ(section,
            std::vector<std::string>(kFixtureReport.begin() + 9, kFixtureReport.begin() + 19));
  EXPECT_EQ(lines[19], "    You Made the following Voice calls:");
}

struct AnswerCase {
  const char* name;
  int key;
  bool writes;
};

class ReportQuestionTest : public ReportTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(ReportQuestionTest, IsAskedOncePerSummary) {
  AddFixtureAnalysis();
  // There is one answer for two categories: a question repeated on the second page would run the
  // script dry.
  SummaryAnswering({GetParam().key});
  EXPECT_EQ(ReportExists(), GetParam().writes);
  if (GetParam().writes) {
    EXPECT_EQ(Report(), Joined(kFixtureReport));
  }
  // A refusal settles the question just as a written report does.
  EXPECT_TRUE(program.ReportSettled);
}

// Enter takes the default, yes; keys other than Y and Enter, such as Esc and F1, count as no.
INSTANTIATE_TEST_SUITE_P(
    Answers, ReportQuestionTest,
    testing::Values(AnswerCase{"UpperY", 'Y', true}, AnswerCase{"LowerY", 'y', true},
                    AnswerCase{"Enter", kEnter, true}, AnswerCase{"LowerN", 'n', false},
                    AnswerCase{"Esc", kit::keys::kEsc, false},
                    AnswerCase{"F1", kit::keys::kF1, false}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(ReportTest, TheQuestionWaitsOnTheBottomLine) {
  AddFixtureAnalysis();
  screen->Keys({' '});
  // The script ends at the question, and the exception leaves the screen as it stood there.
  EXPECT_THROW(program.ShowSummary(), kit::ScriptExhausted);
  EXPECT_NE(ShownRow(25).find("Do you want to print to Dialsum.log (*Y/N)?"), std::string::npos);
  EXPECT_EQ(Shown(9, 24, 32), "You Called the following BBS's :");
}

// The first of verifyAnswers goes to the append question, the second to the deletion question,
// which is asked only after a refused append. Refusing both keeps the old text and appends after
// all.
struct ExistingCase {
  const char* name;
  std::vector<int> verifyAnswers;
  bool appends;
};

class ExistingReportTest : public ReportTest, public testing::WithParamInterface<ExistingCase> {};

TEST_P(ExistingReportTest, IsAppendedToOrReplaced) {
  directory.AddFile("Dialsum.log", "an older report\r\n");
  AddFixtureAnalysis();
  screen->Keys({' ', 'Y'});
  for (const int answer : GetParam().verifyAnswers) screen->Keys({answer});
  screen->Keys({' '});
  program.ShowSummary();
  EXPECT_TRUE(screen->ScriptDone());
  const std::string older = GetParam().appends ? "an older report\r\n" : "";
  EXPECT_EQ(Report(), older + Joined(kFixtureReport));
}

INSTANTIATE_TEST_SUITE_P(Verify, ExistingReportTest,
                         testing::Values(ExistingCase{"AppendYes", {'Y'}, true},
                                         ExistingCase{"AppendWithEnter", {kEnter}, true},
                                         ExistingCase{"AppendNoDeleteYes", {'N', 'Y'}, false},
                                         ExistingCase{"AppendNoDeleteNo", {'N', 'N'}, true}),
                         [](const testing::TestParamInfo<ExistingCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ReportTest, TheVerifyQuestionsAreShown) {
  directory.AddFile("Dialsum.log", "old\r\n");
  AddFixtureAnalysis();
  screen->Keys({' ', 'Y'});
  const std::string appendBox = ScreenWhenDry([&] { program.ShowSummary(); });
  EXPECT_NE(appendBox.find("Verify Append to existing Dialsum.LOG"), std::string::npos);

  // A new screen and script for the second run; the analysis added above is used again, and the
  // extra N moves on from the append question to the deletion one.
  InstallScreen(25);
  screen->Keys({' ', 'Y', 'N'});
  const std::string deleteBox = ScreenWhenDry([&] { program.ShowSummary(); });
  EXPECT_NE(deleteBox.find("Please verify deletion of Dialsum.LOG"), std::string::npos);
}

TEST_F(ReportTest, AnEmptyReportFileIsReplacedWithoutAQuestion) {
  directory.AddFile("Dialsum.log", "");
  AddFixtureAnalysis();
  // No key is provided for a verify question, so one asked here would run the script dry.
  SummaryAnswering({'Y'});
  EXPECT_EQ(Report(), Joined(kFixtureReport));
}

TEST_F(ReportTest, AnUpperCaseReportFileIsTheOneAppendedTo) {
  directory.AddFile("DIALSUM.LOG", "old\r\n");
  AddFixtureAnalysis();
  screen->Keys({' ', 'Y', 'Y', ' '});
  program.ShowSummary();
  EXPECT_TRUE(screen->ScriptDone());
  EXPECT_EQ(ReadFileBytes(directory.Path() / "DIALSUM.LOG"), "old\r\n" + Joined(kFixtureReport));
  // The existing file must be found whatever its case, not joined by a second one beside it.
  EXPECT_FALSE(ReportExists());
}

TEST_F(ReportTest, TwoSummariesOfOneAnalysisWriteTheSameReport) {
  AddFixtureAnalysis();
  SummaryAnswering({'Y'});
  // Without this the second summary would not ask, and the keys below would not fit.
  program.ReportSettled = 0;  // as the cost-summary command does
  screen->Keys({' ', 'Y', 'Y', ' '});
  program.ShowSummary();
  EXPECT_TRUE(screen->ScriptDone());
  EXPECT_EQ(Report(), Joined(kFixtureReport) + Joined(kFixtureReport));
  // Row 0 holds the category total, 5 + 2 + 1. A second summary must work it out afresh; adding to
  // the old figure would give 16.
  EXPECT_EQ(program.analysis.Tables[kBbs].rows[0].calls, 8);
}

TEST_F(ReportTest, ARepeatedSummaryKeepsASettledQuestion) {
  AddFixtureAnalysis();
  SummaryAnswering({'n'});
  // Only the two page keys: the earlier refusal still stands.
  screen->Keys({' ', ' '});
  program.ShowSummary();
  EXPECT_TRUE(screen->ScriptDone());
  EXPECT_FALSE(ReportExists());
}

TEST_F(ReportTest, AReportThatCannotBeWrittenIsAFailure) {
  // A directory of that name makes opening the report fail.
  std::filesystem::create_directory("Dialsum.log");
  AddFixtureAnalysis();
  screen->Keys({' ', 'Y'});
  ExpectOtherFailure([&] { program.ShowSummary(); });
  EXPECT_FALSE(program.ReportSettled);
  // The boxes of the listing are closed again, the screen under them restored.
  EXPECT_EQ(screen->Row(1), std::string(80, ' '));
  EXPECT_EQ(screen->Row(6), std::string(80, ' '));
  // A box still open would, when closed, put back what lay under it and wipe this text.
  kit::FastPrint(6, 2, "kept", -1);
  kit::CloseWindow(0);
  EXPECT_EQ(screen->Text(6, 2, 4), "kept");
}

TEST_F(ReportTest, AFullDiskIsAFailure) {
  // On Linux /dev/full opens normally but refuses writes for lack of space, so the failure comes
  // after opening. The last space lets the summary reach its second page in case buffered text is
  // only written out later.
  std::filesystem::create_symlink("/dev/full", "Dialsum.log");
  AddFixtureAnalysis();
  screen->Keys({' ', 'Y', ' '});
  ExpectOtherFailure([&] { program.ShowSummary(); });
  EXPECT_FALSE(program.Report.IsOpen());
}

TEST_F(ReportTest, BatchModeWritesWithoutQuestionsAndLeavesTheFileOpen) {
  program.BatchMode = -1;
  directory.AddFile("Dialsum.log", "older\r\n");
  AddFixtureAnalysis();
  program.ShowSummary();
  EXPECT_EQ(screen->beeps, 0);
  EXPECT_TRUE(program.Report.IsOpen());
  // Closing writes out anything still buffered before the file is read.
  program.Report.Close();
  EXPECT_EQ(Report(), "older\r\n" + Joined(kFixtureReport));
}

TEST_F(ReportTest, BatchModeWithReportModeOReplaces) {
  program.BatchMode = -1;
  // Batch mode appends in the test above; O makes it start the file again, still without a
  // question.
  program.ReportMode = 'O';
  directory.AddFile("Dialsum.log", "older\r\n");
  AddFixtureAnalysis();
  program.ShowSummary();
  program.Report.Close();
  EXPECT_EQ(Report(), Joined(kFixtureReport));
}

TEST_F(ReportTest, BatchModeWithNothingListedIsAFailure) {
  program.BatchMode = -1;
  // With no category in use the run must fail before a report file is created.
  ExpectOtherFailure([&] { program.ShowSummary(); });
  EXPECT_FALSE(program.Report.IsOpen());
  EXPECT_FALSE(ReportExists());
}

TEST_F(ReportTest, ACategoryWithoutCallsHasACostPerCallOfZero) {
  program.BatchMode = -1;
  // Marks the category as used without any entry, so the cost per call has zero calls to divide by
  // and must come out as 0.00.
  program.analysis.Tables[kManual].used = true;
  program.ShowSummary();
  program.Report.Close();
  const std::vector<std::string> lines = Lines(Report());
  // Nine header lines, seven for a category without entries, then a blank, the grand total and the
  // closing rule.
  ASSERT_EQ(lines.size(), 9u + 7u + 3u);
  EXPECT_EQ(lines[14],
            "    0  Total Number of Manual calls     0:00:00   DM      0.00    DM  0.00");
  EXPECT_EQ(lines[17],
            "    0  Total Calls Made In Period       0:00:00   DM      0.00    DM  0.00");
}

TEST_F(ReportTest, ACurrencyLabelIsCopiedAsItStands) {
  // Two characters, a number sign and one backslash, as wide as DM, so the columns keep their
  // places. They must be printed as text, not read as formatting.
  program.analysis.CurrencyLabel = "#\\";
  program.BatchMode = -1;
  AddEntry(kNode, "2:250/101", 1, 0, 1, 0, 0.2);
  program.ShowSummary();
  program.Report.Close();
  const std::vector<std::string> lines = Lines(Report());
  EXPECT_EQ(lines[13],
            "    1  2:250/101                        0:01:00   #\\      0.20    #\\  0.20");
}

}  // namespace
}  // namespace dialsum
