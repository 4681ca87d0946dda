#include "ui/menu.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "support/headless_screen.h"

namespace {

using namespace kit::keys;

constexpr int kMenuAttr = 95;  // bright white on magenta
constexpr int kBarAttr = 14;   // yellow on black
constexpr int kItemColumn = 31;
constexpr int kMenuWidth = 17;

class MainMenuTest : public HeadlessScreenTest {
 protected:
  // Runs the menu until the script is used up, leaving it open on the screen.
  void ShowUntilScriptEnds() { EXPECT_THROW(ui::MainMenu(), kit::ScriptExhausted); }

  bool BarOn(int row) const {
    for (int col = kItemColumn; col < kItemColumn + kMenuWidth; ++col) {
      if (screen->Attr(row, col) != kBarAttr) return false;
    }
    return screen->Attr(row, kItemColumn - 1) == kMenuAttr &&
           screen->Attr(row, kItemColumn + kMenuWidth) == kMenuAttr;
  }
};

TEST_F(MainMenuTest, OpensOnTheFirstItemAndEnterChoosesIt) {
  screen->Keys({kEnter});
  EXPECT_EQ(ui::MainMenu(), 1);
}

TEST_F(MainMenuTest, KeyLettersChooseAtOnceInEitherCase) {
  struct Case {
    char letter;
    int command;
  };
  for (const Case& c :
       {Case{'C', 1}, Case{'c', 1}, Case{'N', 2}, Case{'n', 2}, Case{'Q', 3}, Case{'q', 3}}) {
    kit::InstallHeadless().Keys({c.letter});
    EXPECT_EQ(ui::MainMenu(), c.command) << c.letter;
  }
}

TEST_F(MainMenuTest, ArrowsSkipTheSeparators) {
  struct Case {
    std::initializer_list<int> moves;
    int barRow;
  };
  for (const Case& c : {Case{{kDown}, 11}, Case{{kDown, kDown}, 13}, Case{{kDown, kDown, kDown}, 9},
                        Case{{kDown, kUp}, 9}, Case{{kDown, kDown, kUp}, 11}}) {
    screen = &kit::InstallHeadless();
    screen->Keys(c.moves);
    ShowUntilScriptEnds();
    EXPECT_TRUE(BarOn(c.barRow)) << "bar expected on row " << c.barRow << "\n" << screen->Dump();
    for (int row : {9, 11, 13}) {
      if (row != c.barRow) {
        EXPECT_FALSE(BarOn(row)) << row;
      }
    }
  }
}

TEST_F(MainMenuTest, LeftAndRightHandBackTheSelection) {
  screen->Keys({kDown, kRight});
  EXPECT_EQ(ui::MainMenu(), 2);
  kit::InstallHeadless().Keys({kDown, kDown, kLeft});
  EXPECT_EQ(ui::MainMenu(), 3);
}

// Each of these closes the menu without a choice; it opens again on the first item.
TEST_F(MainMenuTest, NoChoiceReopensOnTheFirstItem) {
  screen->Keys({kDown, kEsc, kRight});
  EXPECT_EQ(ui::MainMenu(), 1);

  kit::InstallHeadless().Keys({kUp, kRight});
  EXPECT_EQ(ui::MainMenu(), 1);

  screen = &kit::InstallHeadless();
  screen->Keys({kDown}).Mouse(false, true, 70, 20).Mouse(false, false, 70, 20).Keys({kRight});
  EXPECT_EQ(ui::MainMenu(), 1);

  screen = &kit::InstallHeadless();
  screen->Keys({kDown}).Click(10, 1).Keys({kRight});
  EXPECT_EQ(ui::MainMenu(), 1);
}

TEST_F(MainMenuTest, ClickOnTheTopRowsClosesExceptInTheTitleBand) {
  struct Case {
    int col, row;
    int command;  // 1: the menu closed and reopened; 2: the click was ignored
  };
  // The band is x 33-40 in eighths of a cell: x 32 is column 5, x 40 column 6.
  for (const Case& c :
       {Case{5, 1, 1}, Case{6, 1, 2}, Case{7, 1, 1}, Case{40, 2, 1}, Case{40, 3, 2}}) {
    screen = &kit::InstallHeadless();
    screen->Keys({kDown}).Click(c.col, c.row).Keys({kRight});
    EXPECT_EQ(ui::MainMenu(), c.command) << "column " << c.col << " row " << c.row;
  }
}

// The opening of the menu reads the mouse once, so each script starts with a key it ignores.
TEST_F(MainMenuTest, ClickOnAnItemRowChoosesIt) {
  struct Case {
    int col, row;
    int command;  // 1 when the click was ignored and Enter chose the first item
  };
  for (const Case& c : {Case{31, 13, 3}, Case{30, 13, 3}, Case{49, 13, 3}, Case{40, 11, 2},
                        Case{35, 9, 1}, Case{29, 13, 1}, Case{50, 13, 1}, Case{35, 10, 1},
                        Case{35, 12, 1}, Case{35, 7, 1}, Case{35, 14, 1}, Case{35, 20, 1}}) {
    screen = &kit::InstallHeadless();
    screen->Keys({'x'}).Click(c.col, c.row).Keys({kEnter});
    EXPECT_EQ(ui::MainMenu(), c.command) << "column " << c.col << " row " << c.row;
  }
}

TEST_F(MainMenuTest, HeldLeftButtonActsWithoutRelease) {
  screen->Keys({'x'}).Mouse(true, false, 40, 11);
  EXPECT_EQ(ui::MainMenu(), 2);
}

TEST_F(MainMenuTest, BoxTextsFrameAndColours) {
  ShowUntilScriptEnds();
  EXPECT_EQ(screen->Text(6, 29, 21), "┌───────────────────┐");
  EXPECT_EQ(screen->Text(7, 29, 21), "│     Main Menu     │");
  EXPECT_EQ(screen->Text(7, 31, 17), "    Main Menu    ");
  EXPECT_EQ(screen->Text(9, 29, 21), "│ [C]OST SUMMARY    │");
  EXPECT_EQ(screen->Text(11, 29, 21), "│ [N]EW USAGE LOG   │");
  EXPECT_EQ(screen->Text(13, 29, 21), "│ [Q]UIT TO DOS     │");
  EXPECT_EQ(screen->Text(14, 29, 21), "└───────────────────┘");
  for (int row : {8, 10, 12}) {
    EXPECT_EQ(kit::ScreenChar(row, 29), 195) << row;
    for (int col = 30; col <= 48; ++col) EXPECT_EQ(kit::ScreenChar(row, col), 196) << row;
    EXPECT_EQ(kit::ScreenChar(row, 49), 180) << row;
    EXPECT_EQ(screen->Attr(row, 29), kMenuAttr);
  }
  EXPECT_EQ(screen->Attr(7, 35), kMenuAttr);
  EXPECT_EQ(screen->Attr(11, 32), kMenuAttr);  // key letter: bright white on magenta
  EXPECT_EQ(screen->Attr(11, 40), kMenuAttr);
  EXPECT_TRUE(BarOn(9));
  EXPECT_EQ(kit::ScreenAttr(15, 40), 8);  // dimmed shadow below the box
  EXPECT_EQ(kit::ScreenAttr(10, 50), 8);  // and to its right
}

TEST_F(MainMenuTest, BarIsSeventeenWideOnEveryItem) {
  for (std::initializer_list<int> moves : {std::initializer_list<int>{}, {kDown}, {kDown, kDown}}) {
    screen = &kit::InstallHeadless();
    screen->Keys(moves);
    ShowUntilScriptEnds();
    const int row = 9 + 2 * static_cast<int>(moves.size());
    EXPECT_TRUE(BarOn(row)) << screen->Dump();
  }
}

TEST_F(MainMenuTest, ClosingRestoresTheScreen) {
  FillWithPattern();
  const std::vector<kit::Cell> before = kit::CurrentScreen().cells;
  screen->Keys({kDown, kEsc, kDown, kDown, kEnter});
  EXPECT_EQ(ui::MainMenu(), 3);
  EXPECT_EQ(kit::CurrentScreen().cells, before);
  EXPECT_FALSE(kit::CurrentScreen().pointerVisible);
}

TEST_F(MainMenuTest, KeysTypedBeforeTheMenuOpenedAreDropped) {
  screen->TypeAhead({'Q'}).Keys({kEnter});
  EXPECT_EQ(ui::MainMenu(), 1);
}

TEST_F(MainMenuTest, PointerDropsTenUnitsAndShows) {
  screen->Mouse(false, false, 40, 20);
  ShowUntilScriptEnds();
  const kit::Screen& cells = kit::CurrentScreen();
  EXPECT_TRUE(cells.pointerVisible);
  EXPECT_EQ(cells.pointerRow, 21);  // y 152 + 10 is in row 21
  EXPECT_EQ(cells.pointerCol, 40);
}

TEST_F(MainMenuTest, WorksWithoutAMouse) {
  screen = &kit::InstallHeadless(25, true, false);
  screen->Keys({kDown, 'x', kDown, kEnter});
  EXPECT_EQ(ui::MainMenu(), 3);
  EXPECT_EQ(screen->beeps, 0);
}

TEST_F(MainMenuTest, OtherKeysAreIgnoredWithoutABeep) {
  screen->Keys({'x', '#', ' ', kF2, kPgDn, kHome, kDown, kEnter});
  EXPECT_EQ(ui::MainMenu(), 2);
  EXPECT_EQ(screen->beeps, 0);
}

// F1 opens the viewer on the project's own help topics.
class MainMenuHelpTest : public MainMenuTest {
 protected:
  void SetUp() override {
    MainMenuTest::SetUp();
    setenv("HELP", DIALSUM_SOURCE_DIR "/help", 0);
  }
};

TEST_F(MainMenuHelpTest, F1OpensTheTopicListAndTheMenuGoesOnWithTheSameItem) {
  screen->Keys({kDown, kF1});
  ShowUntilScriptEnds();
  // The viewer closes its window as the empty script ends the test; the user saw it open.
  ASSERT_TRUE(screen->lastPresented);
  std::string titleRow;
  for (int col = 1; col <= 80; ++col)
    titleRow += static_cast<char>(screen->lastPresented->At(2, col).ch);
  EXPECT_NE(titleRow.find(" Help Topics "), std::string::npos) << titleRow;

  screen = &kit::InstallHeadless();
  screen->Keys({kDown, kF1, kEsc});
  ShowUntilScriptEnds();
  EXPECT_EQ(screen->Text(7, 31, 17), "    Main Menu    ");
  EXPECT_TRUE(BarOn(11)) << screen->Dump();

  screen = &kit::InstallHeadless();
  screen->Keys({kDown, kF1, kEsc, kRight});
  EXPECT_EQ(ui::MainMenu(), 2);
}

class PullDownMenuTest : public HeadlessScreenTest {
 protected:
  // The last item is a separator line, which Down does not skip.
  const std::array<std::string, 4> items{"AT#", "&Alpha", "Be&ta", ""};
};

TEST_F(PullDownMenuTest, KeyLetterStandsOutAndSeparatorJoinsADoubleFrame) {
  const int attr = kit::MakeAttr(0, 7);
  screen->Keys({kDown});
  EXPECT_THROW(ui::PullDownMenu(3, 5, attr, 2, 3, "Hi", items, 0, -1), kit::ScriptExhausted);
  EXPECT_EQ(screen->Text(4, 7, 6), "  Hi  ");  // centred in the width of "&Alpha"
  EXPECT_EQ(screen->Text(6, 7, 6), "Alpha ");
  EXPECT_EQ(screen->Attr(6, 7), 127);  // bright white on light grey
  EXPECT_EQ(screen->Attr(6, 8), attr);
  EXPECT_EQ(screen->Attr(7, 9), kBarAttr);  // "t" of the selected "Beta"
  for (int row : {5, 8}) {
    EXPECT_EQ(kit::ScreenChar(row, 5), 204);
    EXPECT_EQ(kit::ScreenChar(row, 6), 205);
    EXPECT_EQ(kit::ScreenChar(row, 14), 185);
  }
}

TEST_F(PullDownMenuTest, LetterWithoutImmediateOnlySelects) {
  screen->Keys({'t', kEnter});
  EXPECT_EQ(ui::PullDownMenu(3, 5, 30, 1, 3, "", items, 0, 0), 2);
  kit::InstallHeadless().Keys({'t', kDown, kEnter});
  EXPECT_EQ(ui::PullDownMenu(3, 5, 30, 1, 3, "", items, 0, 0), 3);
  kit::InstallHeadless().Keys({'b', kEnter});
  EXPECT_EQ(ui::PullDownMenu(3, 5, 30, 1, 3, "", items, 0, 0), 1);
}

}  // namespace
