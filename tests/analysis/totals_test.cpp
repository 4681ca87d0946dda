/*
 * Tests how call tables are sorted and counted, how row times carry, and how the grand totals add
 * up. The fixture creates the tables before each test body runs, and its AddEntry puts rows into
 * them through the shared support helper and hands back the row number. The tests then run the
 * totals functions on those same tables and compare keys, entry numbers and figures. Grand totals
 * are taken only after the categories have been summarised.
 */
#include "analysis/totals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/call_tables.h"
#include "support/call_entries.h"

namespace dialsum {
namespace {

class TotalsTest : public testing::Test {
 protected:
  TotalsTest() { CreateCallTables(analysis); }

  // A new entry holding these sums; gives its row.
  int AddEntry(Category category, const std::string& key, std::int64_t calls,
               std::int64_t hours = 0, std::int64_t minutes = 1, std::int64_t seconds = 0,
               double cost = 1.0) {
    return test_support::AddEntry(analysis.Tables[category], key, calls, hours, minutes, seconds,
                                  cost);
  }

  Analysis analysis;
};

std::vector<std::string> KeysInOrder(const CallTable& table, int n) {
  std::vector<std::string> keys;
  // Rows are numbered from 1, so the first n entries are rows 1 through n.
  for (int row = 1; row <= n; ++row) keys.push_back(table.rows[row].key);
  return keys;
}

TEST_F(TotalsTest, SortByCallsKeepsTheTieOrderOfItsExchanges) {
  AddEntry(kBbs, "five", 5);
  AddEntry(kBbs, "nine first", 9);
  AddEntry(kBbs, "nine second", 9);
  AddEntry(kBbs, "two", 2);
  CallTable& table = analysis.Tables[kBbs];
  // Exchanging rows 1 and 3 is enough to order 5, 9, 9, 2, and it leaves "nine second" above "nine
  // first". A stable sort would give the opposite tie order and fail here.
  SortByCalls(table, 4);
  EXPECT_EQ(KeysInOrder(table, 4),
            (std::vector<std::string>{"nine second", "nine first", "five", "two"}));
  // The entry number moves with its row: the third entry added now stands in row 1.
  EXPECT_EQ(table.rows[1].entryNumber, "3");
  EXPECT_EQ(table.rows[1].calls, 9);
  EXPECT_EQ(EntryCount(table), 4);
}

TEST_F(TotalsTest, SortByCallsLeavesAnOrderedTableAsItIs) {
  for (int calls : {7, 7, 4, 4, 4, 1}) AddEntry(kFax, "calls " + std::to_string(calls), calls);
  CallTable& table = analysis.Tables[kFax];
  const std::vector<std::string> before = KeysInOrder(table, 6);
  SortByCalls(table, 6);
  EXPECT_EQ(KeysInOrder(table, 6), before);
}

TEST_F(TotalsTest, EntryCountIsTheHighestEntryNumber) {
  EXPECT_EQ(EntryCount(analysis.Tables[kNode]), 0);
  // Thirteen entries reach two digits. Entry numbers are text, and compared as text "9" would beat
  // "13".
  for (int i = 0; i < 13; ++i) AddEntry(kNode, "node " + std::to_string(i), 1);
  EXPECT_EQ(EntryCount(analysis.Tables[kNode]), 13);
}

struct CarryCase {
  std::int64_t hours, minutes, seconds;
  std::int64_t carriedHours;
  std::string minutesText, secondsText;
};

TEST_F(TotalsTest, RowFiguresCarryTheTime) {
  // Seconds carry before minutes: 75 minutes and 130 seconds make 77 minutes 10 seconds, then 1
  // hour 17 minutes 10 seconds.
  const std::vector<CarryCase> cases = {
      {0, 75, 130, 1, "17", "10"}, {0, 5, 59, 0, "05", "59"},  {0, 0, 0, 0, "00", "00"},
      {2, 60, 0, 3, "00", "00"},   {0, 59, 60, 1, "00", "00"}, {0, 50, 300, 0, "55", "00"},
      {1, 0, 3600, 2, "00", "00"}, {0, 10, 5, 0, "10", "05"},
  };
  for (const CarryCase& carry : cases) {
    const int row = AddEntry(kVoice, "row " + std::to_string(carry.minutes * 1000 + carry.seconds),
                             1, carry.hours, carry.minutes, carry.seconds, 2.5);
    const RowFiguresResult figures = RowFigures(analysis.Tables[kVoice], row);
    EXPECT_EQ(figures.hours, carry.carriedHours) << carry.minutes << " " << carry.seconds;
    EXPECT_EQ(figures.minutesText, carry.minutesText) << carry.minutes << " " << carry.seconds;
    EXPECT_EQ(figures.secondsText, carry.secondsText) << carry.minutes << " " << carry.seconds;
    EXPECT_EQ(figures.cost, 2.5);
  }
}

// The grand totals add the carried figures of each used category, as they were printed.
TEST_F(TotalsTest, GrandTotalsSumTheUsedCategoriesAsPrinted) {
  AddEntry(kBbs, "a", 2, 0, 50, 70, 1.25);
  AddEntry(kFax, "b", 3, 1, 20, 50, 2.5);
  AddEntry(kVoice, "unused", 9, 9, 9, 9, 9.0);
  // Cleared after the entry went in, so its nine calls would show in the total if the flag were
  // ignored.
  analysis.Tables[kVoice].used = false;
  for (const Category category : kSummaryOrder) SummariseCategory(analysis.Tables[category]);
  const GrandTotalLine grand = GrandTotalsOf(analysis);
  EXPECT_EQ(grand.calls, 5);
  // The rows carry to 0:51:10 and 1:20:50; their sum 1:71:60 carries once more to 2:12:00.
  EXPECT_EQ(grand.figures.hours, 2);
  EXPECT_EQ(grand.figures.minutesText, "12");
  EXPECT_EQ(grand.figures.secondsText, "00");
  EXPECT_DOUBLE_EQ(grand.figures.cost, 3.75);
  EXPECT_DOUBLE_EQ(grand.costPerCall, 0.75);
}

}  // namespace
}  // namespace dialsum
