#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/categories.h"
#include "core/dialsum.h"
#include "core/failure.h"
#include "kit/kit.h"
#include "summary_fixture.h"

namespace dialsum {
namespace {

using kit::ScriptExhausted;

std::vector<std::string> KeysInOrder(const CallTable& table, int n) {
  std::vector<std::string> keys;
  for (int row = 1; row <= n; ++row) keys.push_back(table.rows[row].key);
  return keys;
}

TEST_F(SummaryTest, SortByCallsKeepsTheTieOrderOfItsExchanges) {
  AddEntry(kBbs, "five", 5);
  AddEntry(kBbs, "nine first", 9);
  AddEntry(kBbs, "nine second", 9);
  AddEntry(kBbs, "two", 2);
  CallTable& table = program.Tables[kBbs];
  Dialsum::SortByCalls(table, 4);
  EXPECT_EQ(KeysInOrder(table, 4),
            (std::vector<std::string>{"nine second", "nine first", "five", "two"}));
  EXPECT_EQ(table.rows[1].entryNumber, "3");
  EXPECT_EQ(table.rows[1].calls, 9);
  EXPECT_EQ(Dialsum::EntryCount(table), 4);
}

TEST_F(SummaryTest, SortByCallsLeavesAnOrderedTableAsItIs) {
  for (int calls : {7, 7, 4, 4, 4, 1}) AddEntry(kFax, "calls " + std::to_string(calls), calls);
  CallTable& table = program.Tables[kFax];
  const std::vector<std::string> before = KeysInOrder(table, 6);
  Dialsum::SortByCalls(table, 6);
  EXPECT_EQ(KeysInOrder(table, 6), before);
}

TEST_F(SummaryTest, EntryCountIsTheHighestEntryNumber) {
  EXPECT_EQ(Dialsum::EntryCount(program.Tables[kNode]), 0);
  for (int i = 0; i < 13; ++i) AddEntry(kNode, "node " + std::to_string(i), 1);
  EXPECT_EQ(Dialsum::EntryCount(program.Tables[kNode]), 13);
}

struct CarryCase {
  std::int64_t hours, minutes, seconds;
  std::int64_t carriedHours;
  std::string minutesText, secondsText;
};

TEST_F(SummaryTest, RowFiguresCarryTheTime) {
  const std::vector<CarryCase> cases = {
      {0, 75, 130, 1, "17", "10"}, {0, 5, 59, 0, "05", "59"},  {0, 0, 0, 0, "00", "00"},
      {2, 60, 0, 3, "00", "00"},   {0, 59, 60, 1, "00", "00"}, {0, 50, 300, 0, "55", "00"},
      {1, 0, 3600, 2, "00", "00"}, {0, 10, 5, 0, "10", "05"},
  };
  for (const CarryCase& carry : cases) {
    const int row = AddEntry(kVoice, "row " + std::to_string(carry.minutes * 1000 + carry.seconds),
                             1, carry.hours, carry.minutes, carry.seconds, 2.5);
    const RowFiguresResult figures = program.RowFigures(program.Tables[kVoice], row);
    EXPECT_EQ(figures.hours, carry.carriedHours) << carry.minutes << " " << carry.seconds;
    EXPECT_EQ(figures.minutesText, carry.minutesText) << carry.minutes << " " << carry.seconds;
    EXPECT_EQ(figures.secondsText, carry.secondsText) << carry.minutes << " " << carry.seconds;
    EXPECT_EQ(figures.cost, 2.5);
  }
}

TEST_F(SummaryTest, TheListedRowShowsCarriedTimeAndCosts) {
  AddEntry(kBbs, "Mustang BBS", 3, 0, 75, 130, 1.2);
  EXPECT_THROW(program.ListCategory(program.Tables[kBbs], program.LogName, 'B'), ScriptExhausted);
  EXPECT_EQ(Shown(11, 4, 72),
            "   3 Mustang BBS                       1:17:10    DM    1.20    DM  0.40");
  EXPECT_EQ(ShownAttr(11, 4), kit::MakeAttr(Dialsum::kYellow, Dialsum::kMagenta));
}

TEST_F(SummaryTest, HeaderCentresTheLogName) {
  program.ShowHeader("Terminat.Log");
  EXPECT_EQ(screen->Text(2, 21, 37), "Dialsum Phone Expense Analysis V 1.07");
  EXPECT_EQ(screen->Text(3, 31, 18), "Using Terminat.Log");
  EXPECT_EQ(screen->Attr(3, 31), kit::MakeAttr(Dialsum::kMagenta, Dialsum::kCyan));
  EXPECT_EQ(screen->Attr(2, 21), kit::MakeAttr(Dialsum::kWhite, Dialsum::kCyan));
  EXPECT_EQ(screen->Text(1, 15, 1), "╔");
  EXPECT_EQ(screen->Text(5, 65, 1), "╝");

  kit::InstallHeadless();
  program.ShowHeader("Terminat.Logs");
  EXPECT_EQ(kit::ScreenChar(3, 29), ' ');
  EXPECT_EQ(kit::ScreenChar(3, 30), 'U');
}

TEST_F(SummaryTest, HeaderOfANameTooLongToCentreStartsAtTheLeftEdge) {
  const std::string longName = "C:\\" + std::string(90, 'L');
  program.ShowHeader(longName);
  EXPECT_EQ(screen->Text(3, 1, 10), "Using C:\\L");
}

TEST_F(SummaryTest, TheBoxOfEveryCategory) {
  for (const CategoryTexts& texts : kSummaryOrder) {
    InstallScreen(25);
    AddEntry(texts.category, "key", 1);
    EXPECT_THROW(program.ListCategory(program.Tables[texts.category], "Terminat.Log", texts.letter),
                 ScriptExhausted);
    EXPECT_EQ(Shown(7, 33, 14), "For The Period");
    EXPECT_EQ(Shown(8, 23, 31), " 1/Dec/1995 Through 20/Dec/1995");
    EXPECT_EQ(Shown(9, texts.screenHeadingColumn, texts.screenHeading.size()), texts.screenHeading);
    EXPECT_EQ(Shown(9, texts.screenHeadingColumn - 1, 1), " ");
    EXPECT_EQ(Shown(10, 3, 76), texts.screenColumnLine);
    EXPECT_EQ(ShownAttr(7, 33), kit::MakeAttr(Dialsum::kWhite, Dialsum::kMagenta));
    EXPECT_EQ(Shown(6, 2, 1), "╔");
    EXPECT_EQ(Shown(23, 79, 1), "╝");
    EXPECT_EQ(Shown(3, 31, 18), "Using Terminat.Log");
  }
}

TEST_F(SummaryTest, ThirteenEntriesMakeTwoPagesWithTheListEmptiedBetween) {
  AddEntries(kBbs, 13);
  CallTable& table = program.Tables[kBbs];
  EXPECT_THROW(program.ListCategory(table, program.LogName, 'B'), ScriptExhausted);
  for (int line = 11; line <= 22; ++line) {
    const std::string number = std::to_string(line - 10);
    EXPECT_EQ(Shown(line, 9, 10), "System " + number + std::string(3 - number.size(), ' '));
  }
  EXPECT_NE(ShownRow(25).find("Hit any Key to Continue"), std::string::npos);

  InstallScreen(25);
  screen->Keys({' '});
  EXPECT_THROW(program.ListCategory(table, program.LogName, 'B'), ScriptExhausted);
  EXPECT_EQ(Shown(11, 9, 9), "System 13");
  for (int line = 12; line <= 22; ++line) EXPECT_EQ(Shown(line, 3, 76), std::string(76, ' '));
  EXPECT_NE(ShownRow(25).find("Hit any Key to Continue"), std::string::npos);

  InstallScreen(25);
  screen->Keys({' ', ' ', 'n'});
  program.ListCategory(table, program.LogName, 'B');
  EXPECT_TRUE(screen->ScriptDone());
}

TEST_F(SummaryTest, BatchModeListsEveryPageWithoutWaiting) {
  program.BatchMode = -1;
  AddEntries(kBbs, 13);
  program.ListCategory(program.Tables[kBbs], program.LogName, 'B');
  EXPECT_EQ(screen->beeps, 0);
  EXPECT_TRUE(program.ReportSettled);
  program.Report.Close();
  EXPECT_NE(Report().find("System 13"), std::string::npos);
}

TEST_F(SummaryTest, TwelveEntriesMakeOnePage) {
  AddEntries(kManual, 12);
  screen->Keys({' '});
  EXPECT_THROW(program.ListCategory(program.Tables[kManual], program.LogName, 'M'),
               ScriptExhausted);
  EXPECT_NE(ShownRow(25).find("Do you want to print to Dialsum.log (*Y/N)?"), std::string::npos);
  EXPECT_EQ(Shown(22, 9, 9), "System 12");
}

TEST_F(SummaryTest, NoEntriesMakeNoPage) {
  program.Tables[kVoice].used = true;
  EXPECT_THROW(program.ListCategory(program.Tables[kVoice], program.LogName, 'V'), ScriptExhausted);
  EXPECT_NE(ShownRow(25).find("Do you want to print"), std::string::npos);
  EXPECT_EQ(Shown(11, 3, 76), std::string(76, ' '));
}

TEST_F(SummaryTest, FortyThreeRowsShowThirtyEntriesInABoxThirtySixHigh) {
  InstallScreen(43);
  AddEntries(kNode, 31);
  EXPECT_THROW(program.ListCategory(program.Tables[kNode], program.LogName, 'N'), ScriptExhausted);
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
  CallTable& table = program.Tables[kFax];
  program.BatchMode = -1;
  program.ListCategory(table, program.LogName, 'F');
  program.ListCategory(table, program.LogName, 'F');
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
  AddEntry(kBbs, "Dear BBS", 1, 0, 1, 0, 1e308);
  AddEntry(kBbs, "Dearer BBS", 1, 0, 1, 0, 1e308);
  program.BatchMode = -1;
  try {
    program.ListCategory(program.Tables[kBbs], program.LogName, 'B');
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Code(), kOtherFailure);
  }
  EXPECT_EQ(program.Tables[kBbs].rows[0].calls, 0);
  EXPECT_EQ(program.Tables[kBbs].rows[0].cost, 0.0);
}

TEST_F(SummaryTest, AGrandCostTooLargeIsAFailure) {
  AddEntry(kBbs, "Dear BBS", 1, 0, 1, 0, 1e308);
  AddEntry(kNode, "2:2/2", 1, 0, 1, 0, 1e308);
  program.BatchMode = -1;
  try {
    program.ShowSummary();
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Code(), kOtherFailure);
  }
}

TEST_F(SummaryTest, ASummaryWithoutCallsShowsNoBoxAndAsksNothing) {
  program.ShowSummary();
  EXPECT_EQ(screen->beeps, 0);
  EXPECT_FALSE(std::filesystem::exists(directory.Path() / "Dialsum.log"));
  EXPECT_EQ(screen->Attr(1, 1), kit::MakeAttr(Dialsum::kYellow, Dialsum::kBlue));
  EXPECT_EQ(screen->Row(6), std::string(80, ' '));
}

TEST_F(SummaryTest, ACategoryNotUsedIsPassedOver) {
  AddEntry(kVoice, "0612345678", 1);
  screen->Keys({' ', 'n'});
  program.ShowSummary();
  EXPECT_TRUE(screen->ScriptDone());
  EXPECT_EQ(screen->beeps, 2);
}

}  // namespace
}  // namespace dialsum
