/*
 * Checks how calls are gathered in the tables of the five categories: blanks squeezed in text,
 * rows claimed by key, time and cost added up, the message for a full table, and the reset. The
 * fixture creates the tables on top of a headless screen before a test starts, so that rows can be
 * looked up at once. The usual path is a row number from Find, handed to RecordCall and read back
 * through Row. A test that meets the full-table message scripts a key beforehand, because the
 * message waits inside the lookup, and then compares the screen as it stood at that wait.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/categories.h"
#include "core/dialsum.h"
#include "kit/kit.h"
#include "support/headless_screen.h"

namespace dialsum {
namespace {

using kit::keys::kEnter;

TEST(SqueezeSpaces, TrimsBothEndsAndShrinksRunsOfBlanks) {
  struct Case {
    std::string text;
    std::string squeezed;
  };
  // Blanks alone are squeezed: in "\tTab\t  kept\t" the tabs stay, even at both ends, and two
  // blanks become one. The last case gives explicit lengths because a C string would end at its
  // NUL; its 5 characters become 4.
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
    // The target starts with text in it to show that AssignSqueezed replaces the old content and
    // does not append to it.
    std::string room = "left over";
    AssignSqueezed(room, c.text);
    EXPECT_EQ(room, c.squeezed);
  }
  EXPECT_EQ(SqueezeSpaces("a  b   c").size(), 5u);
}

class CallTableTest : public HeadlessScreenTest {
 protected:
  void SetUp() override {
    HeadlessScreenTest::SetUp();
    program.CreateCallTables();
  }

  // Gives the key's row from 1 to 50, or 0 when the key is new and the table is full.
  int Find(std::string_view key, Category category = kBbs) {
    return program.FindOrAddEntry(program.Tables[category], key, TextsOf(category).tableFullLabel);
  }
  // The row number is the index as it stands, with no minus one, because row 0 is set aside for
  // the category total.
  const CallEntry& Row(int row, Category category = kBbs) const {
    return program.Tables[category].rows[static_cast<std::size_t>(row)];
  }
  // The characters of a row as the user saw them at the last wait, one per cell.
  std::string ShownCells(int row) const {
    std::string cells;
    // Screen columns count from 1 and the string from 0, so column 20 is found at index 19.
    for (int col = 1; col <= kit::kScreenColumns; ++col) {
      cells += static_cast<char>(screen->lastPresented->At(row, col).ch);
    }
    return cells;
  }
  // Needs an empty table, since key i must land on row i. A failed ASSERT leaves this helper but
  // not the test that called it.
  void FillWithKeys(int count) {
    for (int i = 1; i <= count; ++i) ASSERT_EQ(Find("Key " + std::to_string(i)), i);
  }

  Dialsum program;
};

TEST_F(CallTableTest, TablesHaveRowsZeroToMaxEntriesAllFree) {
  for (const CallTable& table : program.Tables) {
    // Row 0 for the total plus rows 1 to 50 for keys.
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
  // A known key gets its old row back and uses up none: the next new key below is given 3.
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

// Ten calls of 0:05:30 give 10 x 5 = 50 minutes and 10 x 30 = 300 seconds, and the 300 seconds
// stay seconds. The cost is compared with a tolerance because 0.23 has no exact binary form.
TEST_F(CallTableTest, SumsTimePartsWithoutCarrying) {
  const int row = Find("Night Owl");
  for (int call = 0; call < 10; ++call)
    program.RecordCall(program.Tables[kBbs], row, 0, 5, 30, 0.23);
  EXPECT_EQ(Row(row).calls, 10);
  EXPECT_EQ(Row(row).hours, 0);
  EXPECT_EQ(Row(row).minutes, 50);
  EXPECT_EQ(Row(row).seconds, 300);
  EXPECT_DOUBLE_EQ(Row(row).cost, 2.3);
}

TEST_F(CallTableTest, ACostSumTooLargeIsAFailureThatAddsNothing) {
  const int row = Find("Night Owl");
  program.RecordCall(program.Tables[kBbs], row, 0, 1, 0, 1e308);
  try {
    // 1e308 + 1e308 is past the largest double, about 1.8e308. The sum has to be checked before a
    // field changes, or the call and its minute would be counted without the cost.
    program.RecordCall(program.Tables[kBbs], row, 0, 1, 0, 1e308);
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Code(), kOtherFailure);
  }
  EXPECT_EQ(Row(row).calls, 1);
  EXPECT_EQ(Row(row).minutes, 1);
}

TEST_F(CallTableTest, AFullTableShowsTheKeyAndTheLabelAndDropsTheCall) {
  FillWithKeys(50);
  screen->Keys({'x'});
  EXPECT_EQ(Find("Key 51"), 0);
  EXPECT_TRUE(screen->ScriptDone());  // the message waited for a key

  // "Your Call to Key 51 exceeded the maximum" is 40 long: column 20.
  EXPECT_EQ(ShownCells(11).substr(19, 40), "Your Call to Key 51 exceeded the maximum");
  // "Number of BBS Calls calls allowed (50)" is 38 long: column 21.
  EXPECT_EQ(ShownCells(13).substr(20, 38), "Number of BBS Calls calls allowed (50)");
  EXPECT_EQ(ShownCells(15).substr(22, 35), "and was not included in the summary");
  EXPECT_NE(ShownRow(25).find("Hit any Key to Continue"), std::string::npos);
  EXPECT_EQ(ShownAttr(11, 20), kit::MakeAttr(15, 4));
  EXPECT_EQ(ShownAttr(9, 8), kit::MakeAttr(15, 4));  // the window's corner
  EXPECT_EQ(ShownAttr(17, 71), kit::MakeAttr(15, 4));
  EXPECT_EQ(ShownAttr(18, 8), 7);  // no shadow
  // The screen under the window comes back.
  EXPECT_EQ(screen->Row(11), std::string(80, ' '));

  for (int row = 1; row <= 50; ++row) EXPECT_EQ(Row(row).key, "Key " + std::to_string(row));
  // No key is scripted here: a key the full table already holds is found without a message.
  EXPECT_EQ(Find("Key 7"), 7);
}

TEST_F(CallTableTest, TheTableFullTextsAreCentredWithHalvesToTheEvenColumn) {
  struct Case {
    std::string key;
    Category category;
    int firstColumn;   // of "Your Call to "
    int secondColumn;  // of "Number of "
  };
  // The first column is (80 - length) / 2. The first text is 34 characters plus the key, so "ABC"
  // gives 37. Going up from 21.5 but down from 20.5 rules out plain rounding in one direction.
  const Case cases[] = {
      {"ABC", kBbs, 22, 21},          // 37 long: 21.5 gives 22; 38 long: 21
      {"ABCDE", kFax, 20, 21},        // 39 long: 20.5 gives 20
      {"2:246/1017", kNode, 18, 16},  // 44 long: 18; 47 long: 16.5 gives 16
  };
  for (const Case& c : cases) {
    // Filling another category's table in each case also changes the label, and with it the length
    // of the second line.
    for (int i = 1; i <= 50; ++i) Find("Key " + std::to_string(i), c.category);
    screen->Keys({kEnter});
    Find(c.key, c.category);
    const std::string first = "Your Call to " + c.key + " exceeded the maximum";
    EXPECT_EQ(ShownCells(11).find("Your Call to "), static_cast<std::size_t>(c.firstColumn - 1))
        << first;
    EXPECT_EQ(ShownCells(13).find("Number of "), static_cast<std::size_t>(c.secondColumn - 1))
        << c.category;
  }
}

// The text would be 300 + 34 = 334 characters, which puts the centred start at (80 - 334) / 2 =
// -127, left of the screen. The lookup must still return 0 and leave the table usable.
TEST_F(CallTableTest, AKeyWiderThanTheScreenIsShownWithoutHarm) {
  FillWithKeys(50);
  screen->Keys({kEnter});
  EXPECT_EQ(Find(std::string(300, 'K')), 0);
  EXPECT_EQ(Find("Key 50"), 50);
}

TEST_F(CallTableTest, TheRecordingStepSetsTheUsedFlagEvenWhenTheTableIsFull) {
  FillWithKeys(50);
  const std::string costLine = " 5/Jan/1995 20:12:36  Costs: 0:12:05 = DM   1,20";
  // RecordParsedCall takes time and cost from CurrentLine, so the line must be set first. It still
  // serves the second call below, where "0:12:05" gives row 7 its 12 minutes.
  program.CurrentLine = costLine;
  screen->Keys({kEnter});
  EXPECT_EQ(program.RecordParsedCall(kBbs, "Key 51"), Dialsum::ParseEnd::kDone);
  EXPECT_TRUE(program.Tables[kBbs].used);
  for (int row = 1; row <= 50; ++row) EXPECT_EQ(Row(row).calls, 0);

  program.RecordParsedCall(kBbs, "Key 7");
  EXPECT_EQ(Row(7).calls, 1);
  EXPECT_EQ(Row(7).minutes, 12);
}

TEST_F(CallTableTest, ResetEmptiesTheAnalysisAndKeepsTheWindowAndTheLastNumbers) {
  // Everything the reset should clear is given a value first, or the checks below would pass
  // without a reset.
  for (Category category : {kBbs, kNode, kVoice, kFax, kManual}) {
    program.RecordCall(program.Tables[category], Find("Some key", category), 1, 2, 3, 4.5);
    program.Tables[category].rows[0].calls = 9;  // a category total
    program.Tables[category].used = true;
  }
  program.LogProcessed = -1;
  program.WindowOn = -1;
  program.CurrencyLabel = "DM";
  program.ReportSettled = -1;
  program.ReportOpen = -1;
  program.StartDate = " 1/Jan/1995";
  program.EndDate = " 1/Feb/1995";
  program.NodeAddress = "2:246/1017";
  program.FaxNumber = "089 555 0100";

  program.ResetAnalysis();

  for (const CallTable& table : program.Tables) {
    EXPECT_FALSE(table.used);
    for (const CallEntry& entry : table.rows) {
      EXPECT_TRUE(entry.key.empty() && entry.entryNumber.empty());
      EXPECT_TRUE(entry.calls == 0 && entry.hours == 0 && entry.minutes == 0 &&
                  entry.seconds == 0 && entry.cost == 0.0);
    }
  }
  EXPECT_EQ(program.LogProcessed, 0);
  // The switch for the window is cleared although its two dates stay.
  EXPECT_EQ(program.WindowOn, 0);
  EXPECT_EQ(program.CurrencyLabel, "");
  EXPECT_EQ(program.ReportSettled, 0);
  EXPECT_EQ(program.ReportOpen, 0);
  EXPECT_EQ(program.StartDate, " 1/Jan/1995");
  EXPECT_EQ(program.EndDate, " 1/Feb/1995");
  EXPECT_EQ(program.NodeAddress, "2:246/1017");
  EXPECT_EQ(program.FaxNumber, "089 555 0100");
  // Row numbering starts over as well, because a row without an entry number is free again.
  EXPECT_EQ(Find("Next key"), 1);
  EXPECT_EQ(Row(1).entryNumber, "1");
}

}  // namespace
}  // namespace dialsum
