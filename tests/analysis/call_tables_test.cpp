/*
 * Checks the squeezing of blanks and the life of a call table: keys claim rows, calls are added to
 * them, rows are sorted, copied and reset. FindOrAddEntry returns the row of a key and claims a
 * free one if the key is new, so the order of the lookups in a test decides the row numbers. Row 0
 * holds the category total, which is why entries start at row 1 and a result of 0 means that no
 * row was found. The fixture works on the analysis that ScanTest provides.
 */
#include "analysis/call_tables.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "analysis/failure.h"
#include "analysis/squeeze_spaces.h"
#include "analysis/totals.h"
#include "scan_fixture.h"
#include "support/failure_expectations.h"

namespace dialsum {
namespace {

TEST(SqueezeSpaces, TrimsBothEndsAndShrinksRunsOfBlanks) {
  struct Case {
    std::string text;
    std::string squeezed;
  };
  const Case cases[] = {
      {"", ""},
      {"     ", ""},
      {"a  b   c", "a b c"},
      {"  Night    Owl  ", "Night Owl"},
      {"Night Owl", "Night Owl"},
      {"\tTab\t  kept\t", "\tTab\t kept\t"},  // blanks only
      {std::string("a\0  b", 5), std::string("a\0 b", 4)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SqueezeSpaces(c.text), c.squeezed) << '"' << c.text << '"';
    // The target already holds text, so the check fails if AssignSqueezed appends to it or leaves
    // a tail of it behind.
    std::string room = "left over";
    AssignSqueezed(room, c.text);
    EXPECT_EQ(room, c.squeezed);
  }
  EXPECT_EQ(SqueezeSpaces("a  b   c").size(), 5u);
}

// Two blanks side by side at every place of texts up to three words long, across the words'
// edges too, and texts of bytes that differ from a blank only in their high bit or are zero.
TEST(SqueezeSpaces, FindsARunOfBlanksWhereverItStands) {
  for (std::size_t size = 0; size <= 24; ++size) {
    for (std::size_t at = 0; at <= size; ++at) {
      for (const char filler : {'x', '\xA0', '\0'}) {
        std::string single(size, filler);
        // When at equals size no blank is set, so a text of filler alone is checked too, and for
        // size 0 the empty text.
        if (at < size) single[at] = ' ';
        EXPECT_FALSE(HasBlankRun(single)) << size << " " << at;
        if (at + 1 < size) {
          std::string pair = single;
          pair[at + 1] = ' ';
          EXPECT_TRUE(HasBlankRun(pair)) << size << " " << at;
        }
      }
    }
  }
  EXPECT_FALSE(HasBlankRun(" x x x x x x x x x "));
}

std::vector<std::string> KeysOf(const std::vector<CallEntry>& rows) {
  std::vector<std::string> keys;
  // Key and entry number are joined, as in "Night Owl#1", so that a comparison also notices a
  // number that did not move with its key in a sort.
  for (const CallEntry& entry : rows) keys.push_back(entry.key + "#" + entry.entryNumber);
  return keys;
}

class CallTableTest : public ScanTest {
 protected:
  int Find(std::string_view key, Category category = kBbs) {
    return FindOrAddEntry(analysis.Tables[category], key);
  }
  const CallEntry& Row(int row, Category category = kBbs) const {
    return analysis.Tables[category].rows[static_cast<std::size_t>(row)];
  }
  void FillWithKeys(int count, Category category = kBbs) {
    // Key i lands in row i only if the category's table is still empty. A failed ASSERT_EQ leaves
    // just this helper, not the test that called it.
    for (int i = 1; i <= count; ++i) ASSERT_EQ(Find("Key " + std::to_string(i), category), i);
  }
};

TEST_F(CallTableTest, TablesHaveRowsZeroToMaxEntriesAllFree) {
  for (const CallTable& table : analysis.Tables) {
    // Row 0 for the total and 50 rows for entries.
    ASSERT_EQ(table.rows.size(), 51u);
    EXPECT_FALSE(table.used);
    for (const CallEntry& entry : table.rows) {
      EXPECT_TRUE(entry.key.empty() && entry.entryNumber.empty() && entry.calls == 0);
    }
  }
}

TEST_F(CallTableTest, KeysClaimRowsInOrderWithTheirNumberAsText) {
  EXPECT_EQ(Find("Night Owl"), 1);
  EXPECT_EQ(Find("Rusty Modem"), 2);
  EXPECT_EQ(Find("Night Owl"), 1);
  EXPECT_EQ(Row(1).key, "Night Owl");
  EXPECT_EQ(Row(1).entryNumber, "1");
  EXPECT_EQ(Row(2).entryNumber, "2");
  EXPECT_EQ(Find("NIGHT OWL"), 3);  // the whole text, letter case included
  EXPECT_EQ(Find("Night Owl "), 4);
  EXPECT_EQ(Find("Night"), 5);
}

// A row is free only while it has no entry number: the empty key and one-character keys claim
// rows of their own like every other key, so no call is hidden or counted under another key.
TEST_F(CallTableTest, TheEmptyKeyAndOneCharacterKeysClaimRowsOfTheirOwn) {
  EXPECT_EQ(Find(""), 1);
  EXPECT_EQ(Find("7"), 2);
  EXPECT_EQ(Find("Night Owl"), 3);
  EXPECT_EQ(Find(""), 1);
  EXPECT_EQ(Find("7"), 2);
  EXPECT_EQ(Row(1).key, "");
  EXPECT_EQ(Row(1).entryNumber, "1");
  EXPECT_EQ(Row(2).key, "7");
  EXPECT_EQ(Row(2).entryNumber, "2");
  EXPECT_EQ(Row(3).key, "Night Owl");
}

TEST_F(CallTableTest, SumsTimePartsWithoutCarrying) {
  const int row = Find("Night Owl");
  // Ten calls of 0:05:30 leave 50 minutes and 300 seconds, not 55 minutes: the parts are carried
  // later, when figures are made from the row.
  for (int call = 0; call < 10; ++call) RecordCall(analysis.Tables[kBbs], row, 0, 5, 30, 0.23);
  EXPECT_EQ(Row(row).calls, 10);
  EXPECT_EQ(Row(row).hours, 0);
  EXPECT_EQ(Row(row).minutes, 50);
  EXPECT_EQ(Row(row).seconds, 300);
  EXPECT_DOUBLE_EQ(Row(row).cost, 2.3);
}

TEST_F(CallTableTest, ACostSumTooLargeIsAFailureThatAddsNothing) {
  const int row = Find("Night Owl");
  // One such cost still fits a double, whose largest value is about 1.8e308; the second would
  // bring the sum to 2e308. The minutes must stay at 1 as well, so the sum has to be checked
  // before any part of the call is added.
  RecordCall(analysis.Tables[kBbs], row, 0, 1, 0, 1e308);
  test_support::ExpectOtherFailure([&] { RecordCall(analysis.Tables[kBbs], row, 0, 1, 0, 1e308); });
  EXPECT_EQ(Row(row).calls, 1);
  EXPECT_EQ(Row(row).minutes, 1);
}

TEST_F(CallTableTest, ACostSumTooLargeNamesTheKeyAsThePcShowedIt) {
  // In code page 437 byte 0x1B is shown as a left arrow and 0x81 as a u with diaeresis. The
  // message must hold these characters in UTF-8, with no raw escape byte left in it.
  const int row = Find("Owl\x1b[2J\x81");
  RecordCall(analysis.Tables[kBbs], row, 0, 1, 0, 1e308);
  try {
    RecordCall(analysis.Tables[kBbs], row, 0, 1, 0, 1e308);
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), "cost sum too large for the call to Owl\u2190[2J\u00fc");
  }
}

TEST_F(CallTableTest, AFullTableFindsNoRowForANewKeyAndKeepsItsRows) {
  FillWithKeys(50);
  EXPECT_EQ(Find("Key 51"), 0);
  EXPECT_EQ(Find(std::string(300, 'K')), 0);
  for (int row = 1; row <= 50; ++row) EXPECT_EQ(Row(row).key, "Key " + std::to_string(row));
  EXPECT_EQ(Find("Key 7"), 7);
}

// The lookup row by row that the rows must agree with: the first claimed row of the key, else
// the first free row, else none.
int FindRowByRow(std::vector<CallEntry>& rows, std::string_view key) {
  for (std::size_t row = 1; row < rows.size(); ++row) {
    // The entry number tells a claimed row from a free one. Comparing keys alone would let the
    // empty key match the first free row without claiming it.
    if (!rows[row].entryNumber.empty() && rows[row].key == key) return static_cast<int>(row);
  }
  for (std::size_t row = 1; row < rows.size(); ++row) {
    if (rows[row].entryNumber.empty()) {
      rows[row].key.assign(key);
      rows[row].entryNumber = std::to_string(row);
      return static_cast<int>(row);
    }
  }
  return 0;
}

// Keys of a few shapes, more of them than rows, looked up among sorts of the rows by calls (as
// the summary does), resets and tables made anew; every answer as row by row.
TEST_F(CallTableTest, LookupByHashAgreesWithALookupRowByRowThroughSortsAndResets) {
  // The fixed seed makes every run take the same steps, so a step number in a failure message can
  // be reproduced.
  std::mt19937 random(7);
  std::vector<std::string> keys{"", "7", "Night Owl", "Night Owl ", "NIGHT OWL"};
  // These 200 keys and the five above make 205 for 50 rows, so the table can be driven full.
  for (int i = 0; i < 200; ++i) keys.push_back("0711-" + std::to_string(100000 + i * 7919));
  CallTable& table = analysis.Tables[kVoice];
  std::vector<CallEntry> reference = table.rows;
  for (int step = 0; step < 20000; ++step) {
    const int choice = static_cast<int>(random() % 1000);
    // Of 1000 choices 0 is a reset and 1 to 19 are sorts, which makes about 20 resets and 380
    // sorts in 20000 steps; the others are lookups.
    if (choice == 0) {
      ResetAnalysis(analysis);
      reference.assign(reference.size(), CallEntry{});
      continue;
    }
    if (choice < 20) {
      const int n = EntryCount(table);
      SortByCalls(table, n);
      // The reference is sorted by the same SortByCalls, so rows with equal calls fall in the same
      // order in both and a difference can only come from the lookup.
      CallTable sorted{reference, false, {}};
      SortByCalls(sorted, n);
      reference = sorted.rows;
      ASSERT_EQ(KeysOf(table.rows), KeysOf(reference));
      continue;
    }
    // Few keys at first, all of them later: the table fills, and keys find it full.
    const std::size_t range = std::min(keys.size(), static_cast<std::size_t>(10 + step / 40));
    const std::string& key = keys[random() % range];
    const int row = FindOrAddEntry(table, key);
    ASSERT_EQ(row, FindRowByRow(reference, key)) << "step " << step << ", key \"" << key << '"';
    // Row 0 means the table is full, and recording there would count the call into the total's
    // row. The calls are kept equal on both sides because the next sort orders by them.
    if (row > 0) {
      RecordCall(table, row, 0, 1, 0, 0.5);
      reference[static_cast<std::size_t>(row)].calls += 1;
    }
  }
}

TEST_F(CallTableTest, ACopiedTableFindsItsKeysAndClaimsRowsOfItsOwn) {
  FillWithKeys(3);
  // The copy is taken with three rows claimed. Both tables must then give row 4 to a different
  // key, which fails if they share rows or what the lookup remembers.
  Analysis copy = analysis;
  EXPECT_EQ(FindOrAddEntry(copy.Tables[kBbs], "Key 2"), 2);
  EXPECT_EQ(FindOrAddEntry(copy.Tables[kBbs], "Copy"), 4);
  EXPECT_EQ(Find("Original"), 4);
  EXPECT_EQ(Row(4).key, "Original");
  EXPECT_EQ(copy.Tables[kBbs].rows[4].key, "Copy");
}

TEST_F(CallTableTest, TheRecordingStepSetsTheUsedFlagAndTellsOfAFullTable) {
  FillWithKeys(50);
  const std::string costLine = " 5/Jan/1995 20:12:36  Costs: 0:12:05 = DM   1,20";
  scan.Parser.CurrentLine = costLine;
  // The record counts as done even though its key finds no row. The table is marked as used, no
  // row gains a call, and the loss is told through the two events.
  EXPECT_EQ(scan.Parser.RecordParsedCall(kBbs, "Key 51"), RecordParser::ParseEnd::kDone);
  EXPECT_TRUE(analysis.Tables[kBbs].used);
  for (int row = 1; row <= 50; ++row) EXPECT_EQ(Row(row).calls, 0);
  ASSERT_EQ(events.tablesFull.size(), 1u);
  EXPECT_EQ(events.tablesFull[0].first, "Key 51");
  EXPECT_EQ(events.tablesFull[0].second, "BBS Calls");
  ASSERT_EQ(events.notCounted.size(), 1u);
  EXPECT_EQ(events.notCounted[0].second, NotCountedReason::kTableFull);

  // A key that already has a row is still counted in a full table, and no second event about the
  // full table follows.
  scan.Parser.RecordParsedCall(kBbs, "Key 7");
  EXPECT_EQ(Row(7).calls, 1);
  EXPECT_EQ(Row(7).minutes, 12);
  EXPECT_EQ(events.tablesFull.size(), 1u);
}

TEST_F(CallTableTest, ResetEmptiesTheAnalysisAndKeepsTheWindow) {
  for (Category category : {kBbs, kNode, kVoice, kFax, kManual}) {
    // Everything the reset must clear is first given a value other than its default, so that a
    // field it forgets shows up below.
    RecordCall(analysis.Tables[category], Find("Some key", category), 1, 2, 3, 4.5);
    analysis.Tables[category].rows[0].calls = 9;  // a category total
    analysis.Tables[category].used = true;
  }
  analysis.LogProcessed = -1;
  analysis.WindowOn = -1;
  analysis.CurrencyLabel = "DM";
  analysis.StartDate = " 1/Jan/1995";
  analysis.EndDate = " 1/Feb/1995";
  analysis.NotCounted.listed.push_back({});
  analysis.NotCounted.counts[0] = 1;

  ResetAnalysis(analysis);

  for (const CallTable& table : analysis.Tables) {
    EXPECT_FALSE(table.used);
    for (const CallEntry& entry : table.rows) {
      EXPECT_TRUE(entry.key.empty() && entry.entryNumber.empty());
      EXPECT_TRUE(entry.calls == 0 && entry.hours == 0 && entry.minutes == 0 &&
                  entry.seconds == 0 && entry.cost == 0.0);
    }
  }
  EXPECT_EQ(analysis.LogProcessed, 0);
  EXPECT_EQ(analysis.WindowOn, 0);
  EXPECT_EQ(analysis.CurrencyLabel, "");
  EXPECT_TRUE(analysis.NotCounted.listed.empty());
  EXPECT_EQ(analysis.NotCounted.Total(), 0);
  EXPECT_EQ(analysis.StartDate, " 1/Jan/1995");
  EXPECT_EQ(analysis.EndDate, " 1/Feb/1995");
  // The lookup must have forgotten "Some key" too: a new key gets row 1 again, not row 2.
  EXPECT_EQ(Find("Next key"), 1);
  EXPECT_EQ(Row(1).entryNumber, "1");
}

}  // namespace
}  // namespace dialsum
