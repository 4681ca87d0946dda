// The dialsum program in a real terminal (tmux, 80 x 25, UTF-8), and in batch runs with and
// without one. These tests wait for the program's own pauses of three seconds.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "dialsum_in_terminal.h"
#include "program_runs.h"
#include "tmux_session.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;

TEST_F(DialsumInTerminal, TitleThenTheLogQuestionThenTheMenuThenQuitRestoresTheTerminal) {
  const auto started = Start({});
  TmuxSession& session = *started;
  ASSERT_TRUE(session.WaitForText("S u m m a r y", kTitleWait)) << session.Dump();
  EXPECT_EQ(session.Text(11, 32, 13), "D i a l s u m");
  EXPECT_EQ(session.Text(12, 34, 9), "P h o n e");
  EXPECT_EQ(session.Text(13, 36, 13), "E x p e n s e");
  EXPECT_EQ(session.Text(14, 38, 13), "S u m m a r y");
  EXPECT_EQ(session.Format("#{alternate_on}"), "1");
  StartToMainMenu(session);
  EXPECT_EQ(session.Text(2, 21, 37), "Dialsum Phone Expense Analysis V 1.07");
  EXPECT_EQ(session.Text(3, 31, 18), "Using Terminat.Log");
  EXPECT_EQ(session.Text(9, 31, 14), "[C]OST SUMMARY");
  EXPECT_EQ(session.Text(13, 31, 13), "[Q]UIT TO DOS");

  session.Type("q");
  ASSERT_TRUE(session.WaitForTextAt(22, 26, "Thank You for Using DIALSUM")) << session.Dump();
  EXPECT_NE(session.Row(25).find("Hit any Key to Continue"), std::string::npos);
  session.Type("x");
  EXPECT_EQ(ExitCode(session), 0) << session.Dump();
  EXPECT_EQ(session.Format("#{alternate_on}"), "0");
  EXPECT_FALSE(logs.HasReport());
}

// The program listens to no mouse during the title: a click then answers nothing that follows.
TEST_F(DialsumInTerminal, AClickDuringTheTitleLeavesTheLogQuestionWaiting) {
  const auto started = Start({});
  TmuxSession& session = *started;
  ASSERT_TRUE(session.WaitForText("S u m m a r y", kTitleWait)) << session.Dump();
  session.Click(16, 45);  // where the question's "No" comes
  ASSERT_TRUE(session.WaitForText("Use Terminat.Log?", kTitleWait)) << session.Dump();
  EXPECT_FALSE(session.WaitForText("FindFile", milliseconds(500))) << session.Dump();
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Main Menu")) << session.Dump();
}

// Nor does a click on a screen that reads keys alone, where the Verify box's "No" comes later:
// neither one that a key follows at once, nor one that waits unread.
TEST_F(DialsumInTerminal, AClickOnAScreenOfKeysAnswersNoLaterQuestion) {
  constexpr std::string_view kClickOnNo = "\x1b[<0;44;16M\x1b[<0;44;16m";
  std::ofstream(logs.Path() / "Dialsum.log", std::ios::binary) << "earlier report\r\n";
  const auto started = Start({});
  TmuxSession& session = *started;
  StartToMainMenu(session);
  session.Type("c");
  ASSERT_TRUE(session.WaitForText("Use Date Range For Report?")) << session.Dump();
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("You Called the following BBS's :")) << session.Dump();
  session.SendBytes(kClickOnNo);
  std::this_thread::sleep_for(milliseconds(400));  // as long as a user takes to read on
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Do you want to print")) << session.Dump();
  session.SendBytes(std::string(kClickOnNo) + "y");
  ASSERT_TRUE(session.WaitForText("Verify Append to existing Dialsum.LOG?")) << session.Dump();
  EXPECT_FALSE(session.WaitForText("Please verify deletion", milliseconds(500))) << session.Dump();
  session.SendKeys({"Enter"});
  PageThroughSummary(session, "n");
  EXPECT_EQ(logs.MaskedReport().rfind("earlier report\r\n", 0), 0u);

  // Where the mouse is read, a click and a key sent together are taken in the order they came:
  // the click on "[Q]UIT TO DOS" first.
  session.SendBytes("\x1b[<0;35;13M\x1b[<0;35;13m\x1b[B");
  EXPECT_TRUE(session.WaitForTextAt(22, 26, "Thank You for Using DIALSUM")) << session.Dump();
}

TEST_F(DialsumInTerminal, SummariesWithAndWithoutADateWindowWriteAndAppendTheReport) {
  const auto started = Start({});
  TmuxSession& session = *started;
  StartToMainMenu(session);

  session.Type("c");
  ASSERT_TRUE(session.WaitForText("Use Date Range For Report?")) << session.Dump();
  session.SendKeys({"Enter"});  // No, the default
  ASSERT_TRUE(session.WaitForText("You Called the following BBS's :")) << session.Dump();
  EXPECT_EQ(session.Text(7, 33, 14), "For The Period");
  EXPECT_EQ(session.Text(8, 23, 31), " 5/Jan/1995 Through  8/Jan/1995");
  EXPECT_EQ(session.Text(10, 3, 76),
            "Calls System Name                        Time      Total Cost  Cost Per Call");
  EXPECT_EQ(session.Text(11, 4, 72),
            "   2 Rusty Modem BBS                   0:32:05    DM    2.12    DM  1.06");
  EXPECT_EQ(session.Text(12, 4, 72),
            "   1 Night Owl                         0:14:57    DM    9.89    DM  9.89");
  PageThroughSummary(session, "y");

  session.Type("c");
  ASSERT_TRUE(session.WaitForText("Use Date Range For Report?")) << session.Dump();
  session.Type("y");
  ASSERT_TRUE(session.WaitForText("Enter Starting Date")) << session.Dump();
  session.SendKeys({"C-End"});
  session.Type("06/01/95");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Enter Ending Date")) << session.Dump();
  session.SendKeys({"C-End"});
  session.Type("08/01/95");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("You Called the following Nodes:")) << session.Dump();
  EXPECT_EQ(session.Text(8, 23, 31), " 6/Jan/1995 Through  8/Jan/1995");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Do you want to print")) << session.Dump();
  session.Type("y");
  ASSERT_TRUE(session.WaitForText("Verify Append to existing Dialsum.LOG?")) << session.Dump();
  session.Type("y");
  PageThroughSummary(session, "y");

  session.Type("q");
  ASSERT_TRUE(session.WaitForText("Thank You for Using DIALSUM")) << session.Dump();
  session.Type("x");
  EXPECT_EQ(ExitCode(session), 0) << session.Dump();
  const std::string report = logs.MaskedReport();
  EXPECT_EQ(report, Golden("two_interactive_reports.txt", report));
}

TEST_F(DialsumInTerminal, FileFinderChoosesAnotherLog) {
  const auto started = Start({});
  TmuxSession& session = *started;
  ASSERT_TRUE(session.WaitForText("Use Terminat.Log?", kTitleWait)) << session.Dump();
  session.Type("n");
  ASSERT_TRUE(session.WaitForText(" FindFile ")) << session.Dump();
  EXPECT_EQ(session.Text(10, 28, 9), "Other.Log");
  EXPECT_EQ(session.Text(11, 28, 12), "Terminat.Log");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Using Other.Log")) << session.Dump();
  session.Type("c");
  ASSERT_TRUE(session.WaitForText("Use Date Range For Report?")) << session.Dump();
  session.Type("n");
  ASSERT_TRUE(session.WaitForText("Harbour Lights BBS")) << session.Dump();
  EXPECT_EQ(session.Text(8, 23, 31), "12/Feb/1995 Through 12/Feb/1995");
  PageThroughSummary(session, "n");
  session.Type("q");
  ASSERT_TRUE(session.WaitForText("Thank You for Using DIALSUM")) << session.Dump();
  session.Type("x");
  EXPECT_EQ(ExitCode(session), 0) << session.Dump();
  EXPECT_FALSE(logs.HasReport());
}

TEST_F(DialsumInTerminal, BatchRunOnTheTerminalWritesTheReportAndEnds) {
  const auto started = Start({"terminat.log", "s:950105", "e:950108", "f:o"});
  TmuxSession& session = *started;
  EXPECT_EQ(ExitCode(session, milliseconds(15000)), 0) << session.Dump();
  EXPECT_EQ(Errors(), "");
  const std::string report = logs.MaskedReport();
  EXPECT_EQ(report, Golden("batch_window_report.txt", report));
}

TEST_F(DialsumInTerminal, BatchRunOfAMissingLogEndsWithStatusTwo) {
  const auto started = Start({"Missing.Log"});
  TmuxSession& session = *started;
  EXPECT_EQ(ExitCode(session), 2) << session.Dump();
  EXPECT_EQ(Errors(), "dialsum: Missing.Log not found\n");
  EXPECT_EQ(logs.MaskedReport(),
            "##-##-#### ##:##:## Missing.Log not found. Program Aborting\r\n\r\n"
            "                    Thank You for Using DIALSUM\r\n");
}

// A copy of the program without its terminal back end beside it, as a broken install leaves it:
// a batch run on a terminal says why it draws nothing and still writes its report; an
// interactive run cannot go on.
TEST_F(DialsumInTerminal, WithoutItsTerminalModuleABatchRunStillWritesTheReport) {
  if (std::filesystem::exists(DIALSUM_TERMINAL_MODULE)) {
    GTEST_SKIP() << "an installed " << DIALSUM_TERMINAL_MODULE << " would be found";
  }
  program = logs.Path() / "dialsum";
  std::filesystem::copy_file(BuiltProgram("dialsum"), program);
  const std::string reason =
      "dialsum: the terminal back end dialsum-terminal.so cannot be loaded: not found\n";

  const auto batch = Start({"terminat.log", "s:950105", "e:950108", "f:o"});
  EXPECT_EQ(ExitCode(*batch, milliseconds(15000)), 0) << batch->Dump();
  EXPECT_EQ(Errors(), reason);
  const std::string report = logs.MaskedReport();
  EXPECT_EQ(report, Golden("batch_window_report.txt", report));

  std::filesystem::remove(StatusPath());
  const auto interactive = Start({});
  EXPECT_EQ(ExitCode(*interactive), 2) << interactive->Dump();
  EXPECT_EQ(Errors(), reason);
}

class DialsumWithoutTerminal : public testing::Test {
 protected:
  LogDirectory logs;
};

TEST_F(DialsumWithoutTerminal, BatchRunWritesTheSameReportAsOnATerminal) {
  const DetachedRun run =
      RunWithoutTerminal({"terminat.log", "s:950105", "e:950108", "f:o"}, logs.Path());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errors, "");
  const std::string report = logs.MaskedReport();
  EXPECT_EQ(report, Golden("batch_window_report.txt", report));
}

TEST_F(DialsumWithoutTerminal, BatchFailuresEndWithTheirStatuses) {
  logs.AddCutLog();
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string errors;
  };
  const Case cases[] = {
      {{"Missing.Log"}, 2, "dialsum: Missing.Log not found\n"},
      {{"Cut.Log"}, 1, "dialsum: Cut.Log: the usage log ends inside a call record (line 58)\n"},
      {{"Terminat.Log", "S:950106", "E:950106"}, 1, "dialsum: Terminat.Log: no call to report\n"},
  };
  for (const Case& c : cases) {
    const DetachedRun run = RunWithoutTerminal(c.words, logs.Path());
    EXPECT_EQ(run.status, c.status) << c.words[0];
    EXPECT_EQ(run.errors, c.errors) << c.words[0];
  }
  const std::string report = logs.MaskedReport();
  EXPECT_EQ(report, Golden("batch_failures_report.txt", report));
}

TEST_F(DialsumWithoutTerminal, InteractiveRunSaysItNeedsATerminal) {
  const DetachedRun run = RunWithoutTerminal({}, logs.Path());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.errors.find("needs a terminal"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("dialsum TERMINAT.LOG"), std::string::npos) << run.errors;
  EXPECT_FALSE(logs.HasReport());
}

TEST_F(DialsumWithoutTerminal, HelpAndVersionArePrintedWithoutAScreen) {
  for (const char* word : {"--help", "/?"}) {
    const DetachedRun run = RunWithoutTerminal({word}, logs.Path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output.rfind("Usage: dialsum\n", 0), 0u) << run.output;
  }
  const DetachedRun version = RunWithoutTerminal({"--version"}, logs.Path());
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "Dialsum V 1.07\n");
  EXPECT_FALSE(logs.HasReport());
}

}  // namespace
}  // namespace e2e
