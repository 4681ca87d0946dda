/*
 * Checks the summary screens on tables filled by hand: the header, one category's list with its
 * pages and total, and the full summary. Entries are added first, then ListCategory or ShowSummary
 * is called. An interactive list waits for a key after a page and then asks about the report, so a
 * test with too few keys ends in ScriptExhausted and looks at what was shown at that wait. With
 * BatchMode at -1, or with enough keys, the call runs to its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/categories.h"
#include "core/category_screen_texts.h"
#include "core/colours.h"
#include "core/dialsum.h"
#include "kit/kit.h"
#include "summary_fixture.h"
#include "support/failure_expectations.h"

namespace dialsum {
namespace {

using kit::ScriptExhausted;
using test_support::ExpectOtherFailure;

TEST_F(SummaryTest, TheListedRowShowsCarriedTimeAndCosts) {
  // The sums are carried only for display: 130 seconds are 2 minutes 10 seconds, which makes 77
  // minutes, shown as 1:17:10. The last column is the cost per call, 1.20 / 3 = 0.40.
  AddEntry(kBbs, "Mustang BBS", 3, 0, 75, 130, 1.2);
  EXPECT_THROW(program.ListCategory(kBbs, program.LogName), ScriptExhausted);
  EXPECT_EQ(Shown(11, 4, 72),
            "   3 Mustang BBS                       1:17:10    DM    1.20    DM  0.40");
  EXPECT_EQ(ShownAttr(11, 4), kit::MakeAttr(kYellow, kMagenta));
}

TEST_F(SummaryTest, HeaderCentresTheLogName) {
  program.ShowHeader("Terminat.Log");
  EXPECT_EQ(screen->Text(2, 21, 37), "Dialsum Phone Expense Analysis V 1.07");
  // The text is 18 long, and (80 - 18) / 2 puts it in column 31.
  EXPECT_EQ(screen->Text(3, 31, 18), "Using Terminat.Log");
  EXPECT_EQ(screen->Attr(3, 31), kit::MakeAttr(kMagenta, kCyan));
  EXPECT_EQ(screen->Attr(2, 21), kit::MakeAttr(kWhite, kCyan));
  EXPECT_EQ(screen->Text(1, 15, 1), "╔");
  EXPECT_EQ(screen->Text(5, 65, 1), "╝");

  // The member screen isn't set to this new screen, so the checks below read it through
  // kit::ScreenChar. With 19 characters the column would be 30.5, and the text starts in 30.
  kit::InstallHeadless();
  program.ShowHeader("Terminat.Logs");
  EXPECT_EQ(kit::ScreenChar(3, 29), ' ');
  EXPECT_EQ(kit::ScreenChar(3, 30), 'U');
}

TEST_F(SummaryTest, HeaderOfANameTooLongToCentreStartsAtTheLeftEdge) {
  // With "Using " the text is 99 long, so centring would give a column left of the screen; it has
  // to start in column 1 instead.
  const std::string longName = "C:\\" + std::string(90, 'L');
  program.ShowHeader(longName);
  EXPECT_EQ(screen->Text(3, 1, 10), "Using C:\\L");
}

TEST_F(SummaryTest, TheBoxOfEveryCategory) {
  for (const Category category : kSummaryOrder) {
    const CategoryScreenTexts& texts = ScreenTextsOf(category);
    InstallScreen(25);
    AddEntry(category, "key", 1);
    EXPECT_THROW(program.ListCategory(category, "Terminat.Log"), ScriptExhausted);
    EXPECT_EQ(Shown(7, 33, 14), "For The Period");
    EXPECT_EQ(Shown(8, 23, 31), " 1/Dec/1995 Through 20/Dec/1995");
    EXPECT_EQ(Shown(9, texts.headingColumn, texts.heading.size()), texts.heading);
    // The blank before the heading proves that the heading begins in exactly this column.
    EXPECT_EQ(Shown(9, texts.headingColumn - 1, 1), " ");
    EXPECT_EQ(Shown(10, 3, 76), texts.columnLine);
    EXPECT_EQ(ShownAttr(7, 33), kit::MakeAttr(kWhite, kMagenta));
    EXPECT_EQ(Shown(6, 2, 1), "╔");
    EXPECT_EQ(Shown(23, 79, 1), "╝");
    EXPECT_EQ(Shown(3, 31, 18), "Using Terminat.Log");
  }
}

TEST_F(SummaryTest, ThirteenEntriesMakeTwoPagesWithTheListEmptiedBetween) {
  AddEntries(kBbs, 13);
  EXPECT_THROW(program.ListCategory(kBbs, program.LogName), ScriptExhausted);
  for (int line = 11; line <= 22; ++line) {
    // Numbers are padded to three characters, so the comparison also covers the blanks after a
    // short name.
    const std::string number = std::to_string(line - 10);
    EXPECT_EQ(Shown(line, 9, 10), "System " + number + std::string(3 - number.size(), ' '));
  }
  EXPECT_NE(ShownRow(25).find("Hit any Key to Continue"), std::string::npos);

  InstallScreen(25);
  screen->Keys({' '});
  EXPECT_THROW(program.ListCategory(kBbs, program.LogName), ScriptExhausted);
  EXPECT_EQ(Shown(11, 9, 9), "System 13");
  for (int line = 12; line <= 22; ++line) EXPECT_EQ(Shown(line, 3, 76), std::string(76, ' '));
  EXPECT_NE(ShownRow(25).find("Hit any Key to Continue"), std::string::npos);

  InstallScreen(25);
  // Two keys for the two pages and 'n' for the report question: the list must use up exactly
  // these.
  screen->Keys({' ', ' ', 'n'});
  program.ListCategory(kBbs, program.LogName);
  EXPECT_TRUE(screen->ScriptDone());
}

TEST_F(SummaryTest, BatchModeListsEveryPageWithoutWaiting) {
  program.BatchMode = -1;
  AddEntries(kBbs, 13);
  program.ListCategory(kBbs, program.LogName);
  // Waits and questions beep, so a count of 0 shows that the batch run stopped at neither.
  EXPECT_EQ(screen->beeps, 0);
  EXPECT_TRUE(program.ReportSettled);
  // The list leaves the report open; it is closed here so that the whole text is in the file
  // before it is read.
  program.Report.Close();
  EXPECT_NE(Report().find("System 13"), std::string::npos);
}

TEST_F(SummaryTest, TwelveEntriesMakeOnePage) {
  AddEntries(kManual, 12);
  // Twelve entries fill the page exactly. The one key must lead straight to the report question
  // and not to an empty second page.
  screen->Keys({' '});
  EXPECT_THROW(program.ListCategory(kManual, program.LogName), ScriptExhausted);
  EXPECT_NE(ShownRow(25).find("Do you want to print to Dialsum.log (*Y/N)?"), std::string::npos);
  EXPECT_EQ(Shown(22, 9, 9), "System 12");
}

TEST_F(SummaryTest, NoEntriesMakeNoPage) {
  // Marks the category as used although it has no entries, so the list goes to the report question
  // without a page to wait on.
  program.analysis.Tables[kVoice].used = true;
  EXPECT_THROW(program.ListCategory(kVoice, program.LogName), ScriptExhausted);
  EXPECT_NE(ShownRow(25).find("Do you want to print"), std::string::npos);
  EXPECT_EQ(Shown(11, 3, 76), std::string(76, ' '));
}

TEST_F(SummaryTest, FortyThreeRowsShowThirtyEntriesInABoxThirtySixHigh) {
  InstallScreen(43);
  AddEntries(kNode, 31);
  EXPECT_THROW(program.ListCategory(kNode, program.LogName), ScriptExhausted);
  EXPECT_EQ(Shown(40, 9, 9), "System 30");
  EXPECT_EQ(Shown(6, 2, 1), "╔");
  EXPECT_EQ(Shown(41, 2, 1), "╚");
  EXPECT_EQ(Shown(41, 79, 1), "╝");
  EXPECT_NE(ShownRow(43).find("Hit any Key to Continue"), std::string::npos);
}

TEST_F(SummaryTest, PageSizeFollowsTheScreenRows) {
  for (const auto& [rows, size] : std::vector<std::pair<int, int>>{
           {25, 12}, {30, 17}, {43, 30}, {50, 37}, {28, 12}, {60, 12}}) {
    InstallScreen(rows);
    EXPECT_EQ(Dialsum::PageSize(), size) << rows;
  }
}

TEST_F(SummaryTest, TheCategoryTotalIsCollectedOncePerReset) {
  AddEntry(kFax, "Station A", 2, 0, 40, 50, 1.25);
  AddEntry(kFax, "Station B", 3, 1, 30, 20, 2.5);
  CallTable& table = program.analysis.Tables[kFax];
  program.BatchMode = -1;
  program.ListCategory(kFax, program.LogName);
  // The second listing must not add again, or the 5 calls would become 10. Minutes and seconds are
  // summed without carrying: 40 + 30 and 50 + 20 both give 70.
  program.ListCategory(kFax, program.LogName);
  const CallEntry& total = table.rows[0];
  EXPECT_EQ(total.calls, 5);
  EXPECT_EQ(total.hours, 1);
  EXPECT_EQ(total.minutes, 70);
  EXPECT_EQ(total.seconds, 70);
  EXPECT_EQ(total.cost, 3.75);
  EXPECT_TRUE(total.key.empty());
  EXPECT_TRUE(total.entryNumber.empty());
}

TEST_F(SummaryTest, ACostTotalTooLargeIsAFailureAndLeavesTheTotalUncollected) {
  // Either cost fits a double, but their sum of 2e308 is above its limit of about 1.8e308. Row 0
  // has to stay at zero, so no half-made total is left behind.
  AddEntry(kBbs, "Dear BBS", 1, 0, 1, 0, 1e308);
  AddEntry(kBbs, "Dearer BBS", 1, 0, 1, 0, 1e308);
  program.BatchMode = -1;
  ExpectOtherFailure([&] { program.ListCategory(kBbs, program.LogName); });
  EXPECT_EQ(program.analysis.Tables[kBbs].rows[0].calls, 0);
  EXPECT_EQ(program.analysis.Tables[kBbs].rows[0].cost, 0.0);
}

TEST_F(SummaryTest, AGrandCostTooLargeIsAFailure) {
  AddEntry(kBbs, "Dear BBS", 1, 0, 1, 0, 1e308);
  // In this case the total of either category still fits, and only the sum over the categories is
  // too large.
  AddEntry(kNode, "2:2/2", 1, 0, 1, 0, 1e308);
  program.BatchMode = -1;
  ExpectOtherFailure([&] { program.ShowSummary(); });
}

TEST_F(SummaryTest, ASummaryWithoutCallsShowsNoBoxAndAsksNothing) {
  program.ShowSummary();
  EXPECT_EQ(screen->beeps, 0);
  EXPECT_FALSE(std::filesystem::exists(directory.Path() / "Dialsum.log"));
  EXPECT_EQ(screen->Attr(1, 1), kit::MakeAttr(kYellow, kBlue));
  EXPECT_EQ(screen->Row(6), std::string(80, ' '));
}

TEST_F(SummaryTest, ACategoryNotUsedIsPassedOver) {
  AddEntry(kVoice, "0612345678", 1);
  // One key for the page and one for the report question. The two beeps match them, so the
  // categories without calls add no stop.
  screen->Keys({' ', 'n'});
  program.ShowSummary();
  EXPECT_TRUE(screen->ScriptDone());
  EXPECT_EQ(screen->beeps, 2);
}

}  // namespace
}  // namespace dialsum
