#include <gtest/gtest.h>

#include <string>

#include "analysis/call_tables.h"
#include "core/dialsum.h"
#include "kit/kit.h"
#include "support/headless_screen.h"

namespace dialsum {
namespace {

using kit::keys::kEnter;

// The table-full window of a scan, drawn through the program's scan screen.
class TableFullWindowTest : public HeadlessScreenTest {
 protected:
  void SetUp() override {
    HeadlessScreenTest::SetUp();
    CreateCallTables(program.analysis);
  }

  // The recording step of a call to key, as a parser ends it.
  void Record(std::string_view key, Category category = kBbs) {
    const std::string costLine = " 5/Jan/1995 20:12:36  Costs: 0:12:05 = DM   1,20";
    program.scan.Parser.CurrentLine = costLine;
    program.scan.Parser.RecordParsedCall(category, key);
  }
  int Find(std::string_view key, Category category = kBbs) {
    return FindOrAddEntry(program.analysis.Tables[category], key);
  }
  // The characters of a row as the user saw them at the last wait, one per cell.
  std::string ShownCells(int row) const {
    std::string cells;
    for (int col = 1; col <= kit::kScreenColumns; ++col) {
      cells += static_cast<char>(screen->lastPresented->At(row, col).ch);
    }
    return cells;
  }
  void FillWithKeys(int count, Category category = kBbs) {
    for (int i = 1; i <= count; ++i) ASSERT_EQ(Find("Key " + std::to_string(i), category), i);
  }

  Dialsum program;
};

TEST_F(TableFullWindowTest, AFullTableShowsTheKeyAndTheLabelAndDropsTheCall) {
  FillWithKeys(50);
  screen->Keys({'x'});
  Record("Key 51");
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
}

TEST_F(TableFullWindowTest, TheTableFullTextsAreCentredWithHalvesToTheEvenColumn) {
  struct Case {
    std::string key;
    Category category;
    int firstColumn;   // of "Your Call to "
    int secondColumn;  // of "Number of "
  };
  const Case cases[] = {
      {"ABC", kBbs, 22, 21},          // 37 long: 21.5 gives 22; 38 long: 21
      {"ABCDE", kFax, 20, 21},        // 39 long: 20.5 gives 20
      {"2:246/1017", kNode, 18, 16},  // 44 long: 18; 47 long: 16.5 gives 16
  };
  for (const Case& c : cases) {
    for (int i = 1; i <= 50; ++i) Find("Key " + std::to_string(i), c.category);
    screen->Keys({kEnter});
    Record(c.key, c.category);
    const std::string first = "Your Call to " + c.key + " exceeded the maximum";
    EXPECT_EQ(ShownCells(11).find("Your Call to "), static_cast<std::size_t>(c.firstColumn - 1))
        << first;
    EXPECT_EQ(ShownCells(13).find("Number of "), static_cast<std::size_t>(c.secondColumn - 1))
        << c.category;
  }
}

TEST_F(TableFullWindowTest, AKeyWiderThanTheScreenIsShownWithoutHarm) {
  FillWithKeys(50);
  screen->Keys({kEnter});
  Record(std::string(300, 'K'));
  EXPECT_TRUE(screen->ScriptDone());
  EXPECT_EQ(Find("Key 50"), 50);
}

TEST_F(TableFullWindowTest, AnUnseenScreenShowsNoWindowAndWaitsForNoKey) {
  program.ScreenUnseen = true;
  FillWithKeys(50);
  Record("Key 51");
  EXPECT_EQ(screen->Row(11), std::string(80, ' '));
}

TEST_F(TableFullWindowTest, ResetSettlesTheReportAgainAndKeepsTheLastNumbers) {
  program.ReportSettled = -1;
  program.ReportOpen = -1;
  program.scan.Parser.NodeAddress = "2:246/1017";
  program.scan.Parser.FaxNumber = "089 555 0100";
  program.ResetAnalysis();
  EXPECT_EQ(program.ReportSettled, 0);
  EXPECT_EQ(program.ReportOpen, 0);
  EXPECT_EQ(program.scan.Parser.NodeAddress, "2:246/1017");
  EXPECT_EQ(program.scan.Parser.FaxNumber, "089 555 0100");
}

}  // namespace
}  // namespace dialsum
