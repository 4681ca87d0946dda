/*
 * Runs the kit's dialogue boxes, message bar and progress box on a headless screen with scripted
 * keys, clicks and clock. A test queues input, makes the call, then compares the answer, the cells
 * shown and the screen left behind. The fixture keeps a copy of the screen from before the call;
 * ExpectScreenRestored compares against it and also requires the script to be used up, so input
 * that a box left unread counts as a failure. Rows and columns count from 1.
 */
#include <gtest/gtest.h>

#include "support/headless_screen.h"

namespace {

using kit::keys::kEnter;
using kit::keys::kEsc;
using kit::keys::kTab;

// "Use Date Range For Report?" makes a box of rows 12-17 and columns 25-56; the buttons are on
// row 16, "Yes" at columns 33-39 and "No" at 43-48.
constexpr std::string_view kQuestion = "Use Date Range For Report";
constexpr int kButtonRow = 16;
constexpr int kYesCol = 35;
constexpr int kNoCol = 45;

class DialogueTest : public HeadlessScreenTest {
 protected:
  // The pattern makes a cell that a box fails to put back stand out; the copy must be taken after
  // it is drawn.
  void SetUp() override {
    HeadlessScreenTest::SetUp();
    FillWithPattern();
    before = kit::CurrentScreen().cells;
  }
  void ExpectScreenRestored() {
    EXPECT_EQ(kit::CurrentScreen().cells, before);
    EXPECT_TRUE(screen->ScriptDone());
  }
  std::vector<kit::Cell> before;
};

// An attribute of 0 picks yellow on blue, and 95 is used as given. The question's 25 characters
// plus "?", with two blanks and a border on each side, make the 32 columns 25-56; cell (18, 57)
// lies just outside the lower right corner, in the shadow.
TEST_F(DialogueTest, YesNoBoxShowsTheQuestionAndMarksTheDefault) {
  const std::string shown = ScreenWhenDry([] { kit::YesNoBox(1, 12, kQuestion, 0, -1); });
  EXPECT_NE(shown.find("╔═══════════ Verify ═══════════╗"), std::string::npos) << shown;
  EXPECT_NE(shown.find("║  Use Date Range For Report?  ║"), std::string::npos) << shown;
  EXPECT_NE(shown.find("║       [ Yes ]     No         ║"), std::string::npos) << shown;
  EXPECT_EQ(ShownAttr(14, 30), kit::MakeAttr(14, 1));
  EXPECT_EQ(ShownAttr(kButtonRow, kYesCol), kit::MakeAttr(0, 7));
  EXPECT_EQ(ShownAttr(kButtonRow, kNoCol), kit::MakeAttr(14, 1));
  EXPECT_EQ(ShownAttr(18, 57), 8);
  ExpectScreenRestored();

  const std::string noMarked = ScreenWhenDry([] { kit::YesNoBox(0, 12, kQuestion, 95, 0); });
  EXPECT_NE(noMarked.find("║         Yes     [ No ]       ║"), std::string::npos) << noMarked;
  EXPECT_EQ(ShownAttr(14, 30), 95);
}

// As an answer -1 is yes and 0 is no, but as a default 1 marks Yes, while 0, 2 and -1 mark No. Tab
// moves between the two buttons and wraps; Esc and the other keys tried leave the box open.
TEST_F(DialogueTest, YesNoBoxAnswersByKey) {
  struct Case {
    int defaultYes;
    std::vector<int> keys;
    int answer;
  };
  for (const Case& c :
       {Case{1, {kEnter}, -1}, Case{0, {kEnter}, 0}, Case{2, {kEnter}, 0}, Case{-1, {kEnter}, 0},
        Case{1, {kTab, kEnter}, 0}, Case{0, {kTab, kEnter}, -1}, Case{0, {kTab, kTab, kEnter}, 0},
        Case{0, {'y'}, -1}, Case{0, {'Y'}, -1}, Case{1, {'n'}, 0}, Case{1, {'N'}, 0},
        Case{1, {kEsc, 'x', ' ', kit::keys::kF1, kit::keys::kLeft, 'n'}, 0},
        Case{0, {kEsc, kit::keys::kDown, kEnter}, 0}}) {
    for (int mouse : {0, -1}) {
      for (int key : c.keys) screen->Keys({key});
      EXPECT_EQ(kit::YesNoBox(c.defaultYes, 12, kQuestion, 0, mouse), c.answer)
          << "default " << c.defaultYes << ", " << c.keys.size() << " keys, mouse " << mouse;
      // Checked after each call, since a key left in the script would answer the next case.
      ExpectScreenRestored();
    }
  }
}

TEST_F(DialogueTest, YesNoBoxAnswersAClickOnEitherButton) {
  screen->Click(kYesCol, kButtonRow);
  EXPECT_EQ(kit::YesNoBox(0, 12, kQuestion, 0, -1), -1);
  ExpectScreenRestored();
  screen->Click(kNoCol, kButtonRow);
  EXPECT_EQ(kit::YesNoBox(1, 12, kQuestion, 0, -1), 0);
  ExpectScreenRestored();

  // Beside the buttons, let go off the button it went down on, or dragged onto a button from
  // elsewhere: no answer.
  screen->Click(kYesCol, kButtonRow - 1).Click(41, kButtonRow);
  screen->Mouse(true, false, kYesCol, kButtonRow).Mouse(false, false, kNoCol, kButtonRow);
  for (const int downAt : {kNoCol, 41}) {
    screen->Mouse(true, false, downAt, kButtonRow).Mouse(true, false, kYesCol, kButtonRow);
    screen->Mouse(false, false, kYesCol, kButtonRow);
  }
  // Enter takes the default, No. Had a stray event answered first, the rest of the script would be
  // unread and ExpectScreenRestored would fail, even where that answer is also No.
  screen->Keys({kEnter});
  EXPECT_EQ(kit::YesNoBox(0, 12, kQuestion, 0, -1), 0);
  ExpectScreenRestored();
  EXPECT_EQ(kit::CurrentScreen().pointerVisible, false);
}

// The 150 letters and "?" wrap to 66 + 66 + 19. The box asked for at row 24 is moved up so that
// its bottom border stands on row 24 and its shadow on row 25.
TEST_F(DialogueTest, YesNoBoxWrapsALongQuestionAndStaysOnTheScreen) {
  const std::string question(150, 'q');
  const std::string shown = ScreenWhenDry([&] { kit::YesNoBox(1, 24, question, 0, 0); });
  EXPECT_NE(shown.find("║  " + std::string(66, 'q') + "  ║"), std::string::npos) << shown;
  EXPECT_NE(shown.find(std::string(18, 'q') + "?"), std::string::npos) << shown;
  EXPECT_EQ(ShownRow(24).substr(4, 3), "╚");
  EXPECT_EQ(ShownAttr(25, 7), 8);
  ExpectScreenRestored();
}

TEST_F(DialogueTest, ErrorBoxWaitsForEnterOrAClickOnOkay) {
  const std::string shown = ScreenWhenDry([] { kit::ErrorBox(9, "No match found!", 0, -1); });
  EXPECT_NE(shown.find("═ Error ═"), std::string::npos) << shown;
  EXPECT_NE(shown.find("║  No match found!  ║"), std::string::npos) << shown;
  EXPECT_NE(shown.find("[ Okay ]"), std::string::npos) << shown;
  EXPECT_EQ(ShownAttr(11, 40), kit::MakeAttr(14, 4));
  ExpectScreenRestored();

  screen->Keys({'y', kEsc, ' ', kEnter});
  kit::ErrorBox(9, "No match found!", 0, 0);
  ExpectScreenRestored();

  // The box spans columns 30-50; "[ Okay ]" stands on row 13 at columns 36-43.
  screen->Click(35, 13).Keys({kEsc}).Click(44, 13).Click(43, 13);
  // Columns 35 and 44 are one off either end of the button and 43 is its last column, so it is the
  // third click that closes the box.
  kit::ErrorBox(9, "No match found!", 79, -1);
  ExpectScreenRestored();
}

// An ordinary key is returned as its code, and F1 or Down as 0. Each call beeps once, so four
// cases make 4.
TEST_F(DialogueTest, MessageBarGivesTheKeyAndRestoresTheBottomLine) {
  struct Case {
    int key, answer;
  };
  for (const Case& c :
       {Case{'y', 'y'}, Case{kEnter, kEnter}, Case{kit::keys::kF1, 0}, Case{kit::keys::kDown, 0}}) {
    screen->Keys({c.key});
    EXPECT_EQ(kit::MessageBar("Hit any Key to Continue"), c.answer);
    ExpectScreenRestored();
  }
  EXPECT_EQ(screen->beeps, 4);
  EXPECT_EQ(ShownRow(25).substr(0, 24), " Hit any Key to Continue");
  EXPECT_EQ(ShownRow(25).substr(67), " Press a key ");
  EXPECT_EQ(ShownAttr(25, 70) & 0x80, 0x80);
  EXPECT_EQ(ShownAttr(25, 2) & 0x80, 0);
}

class ProgressTest : public DialogueTest {
 protected:
  // The bar is on row 13, columns 21-60.
  static int FilledCells() {
    int filled = 0;
    for (int col = 21; col <= 60; ++col) filled += kit::ScreenChar(13, col) == 219;
    return filled;
  }
};

// The filled count is percent * 40 / 100 rounded down: 3 gives 1.2, so 1 cell, and 99 gives 39.6,
// so 39. Values outside 0-100 are held to the ends. The first argument opens (1), updates (2) or
// closes (3) the box.
TEST_F(ProgressTest, FillsTwoCellsForEveryFivePercent) {
  kit::ProgressBox(1, "Reading Terminat.Log", 79, 0);
  EXPECT_EQ(screen->Text(11, 29, 23), "═ Reading Terminat.Log ");
  EXPECT_EQ(FilledCells(), 0);
  EXPECT_EQ(kit::ScreenChar(13, 21), 176);
  EXPECT_EQ(kit::ScreenChar(13, 20), ' ');
  EXPECT_EQ(kit::ScreenChar(13, 61), ' ');
  struct Case {
    int percent, filled;
  };
  for (const Case& c : {Case{1, 0}, Case{3, 1}, Case{50, 20}, Case{99, 39}, Case{100, 40},
                        Case{250, 40}, Case{49, 19}, Case{0, 0}, Case{-7, 0}}) {
    kit::ProgressBox(2, "Reading Terminat.Log", 79, c.percent);
    EXPECT_EQ(FilledCells(), c.filled) << c.percent << "%";
  }
  kit::ProgressBox(3, "", 0, 100);
  ExpectScreenRestored();
  // Closing again, or updating with no box open, must leave the screen alone.
  kit::ProgressBox(3, "", 0, 100);
  kit::ProgressBox(2, "", 0, 50);
  ExpectScreenRestored();
}

// The box widens for a long title, a log named with its path say, and keeps the bar where it is.
TEST_F(ProgressTest, TheWholeTitleIsShownInAWiderBox) {
  const std::string title = "READING some/deeper/folder/Terminat.Log --  PLEASE STAND BY ";
  kit::ProgressBox(1, title, 79, 0);
  EXPECT_EQ(screen->Text(11, 9, 64), "╔ " + title + " ╗");
  EXPECT_EQ(kit::ScreenChar(13, 21), 176);
  EXPECT_EQ(kit::ScreenChar(13, 60), 176);
  kit::ProgressBox(2, title, 79, 100);
  EXPECT_EQ(FilledCells(), 40);
  kit::ProgressBox(3, "", 0, 100);
  ExpectScreenRestored();

  // The longest title that leaves the box and its shadow on the screen.
  kit::ProgressBox(1, std::string(90, 'x'), 79, 0);
  // The 90 letters are cut to 72; with blanks and corners that is 76 columns, 3-78, which leaves
  // 79-80 for the shadow.
  EXPECT_EQ(screen->Text(11, 3, 76), "╔ " + std::string(72, 'x') + " ╗");
  kit::ProgressBox(3, "", 0, 100);
  ExpectScreenRestored();
}

TEST_F(ProgressTest, TheSameCountDrawsNothing) {
  kit::ProgressBox(1, "Scan", 79, 0);
  kit::ProgressBox(2, "Scan", 79, 50);
  // A mark put straight into the bar shows whether it is redrawn: 50% and 51% both fill 20 cells,
  // so it survives, while 53% fills 21.
  kit::CurrentScreen().At(13, 21).ch = 'x';
  kit::ProgressBox(2, "Scan", 79, 51);
  EXPECT_EQ(kit::ScreenChar(13, 21), 'x');
  kit::ProgressBox(2, "Scan", 79, 53);
  EXPECT_EQ(kit::ScreenChar(13, 21), 219);
  kit::ProgressBox(3, "Scan", 79, 100);
  ExpectScreenRestored();
}

// The scan waits for nothing, so the box brings the terminal up to date itself: at once when it
// opens, then with each change, but not twice within a thirtieth of a second of the clock.
TEST_F(ProgressTest, ShowsItselfAsItChangesAtMostThirtyTimesASecond) {
  // Counts in the last screen presented rather than the current one, which may already hold
  // changes not yet shown.
  const auto shownCells = [this] {
    int filled = 0;
    for (int col = 21; col <= 60; ++col) filled += screen->lastPresented->At(13, col).ch == 219;
    return filled;
  };
  kit::ProgressBox(1, "Scan", 79, 0);
  ASSERT_EQ(screen->presents, 1);
  EXPECT_EQ(Shown(11, 38, 6), " Scan ");
  struct Step {
    int elapse, percent;
    int presents, shownCells;
  };
  // A thirtieth of a second is 33.3 ms, so 20 ms is too early and the further 14 ms, 34 in all, is
  // enough.
  for (const Step& step : {
           Step{0, 50, 1, 0},     // 20 cells at the same instant: held back
           Step{20, 51, 1, 0},    // still within the thirtieth
           Step{14, 52, 2, 20},   // the same count, but the change held back is shown now
           Step{100, 52, 2, 20},  // nothing new to show
           Step{0, 53, 3, 21},    // a new cell, a frame interval after the last
       }) {
    screen->Elapse(step.elapse);
    kit::ProgressBox(2, "Scan", 79, step.percent);
    EXPECT_EQ(screen->presents, step.presents) << step.percent << "%";
    EXPECT_EQ(shownCells(), step.shownCells) << step.percent << "%";
  }
  EXPECT_EQ(screen->millisecondsWaited, 0);
  EXPECT_EQ(screen->ticksWaited, 0);
}

// 1% and 2% still fill no cell, so it is the change made by the window that has to cause a
// present. The three presents are the opening and the two updates.
TEST_F(ProgressTest, BoxesOpenedAndClosedOverItAreShownWithItsNextUpdate) {
  kit::ProgressBox(1, "Scan", 79, 0);
  kit::OpenWindow(9, 8, 9, 64, 79, 2, 0, 0);
  kit::FastPrint(11, 20, "Table full", 79);
  screen->Elapse(40);
  kit::ProgressBox(2, "Scan", 79, 1);
  EXPECT_EQ(Shown(11, 20, 10), "Table full");
  kit::CloseWindow(0);
  screen->Elapse(40);
  kit::ProgressBox(2, "Scan", 79, 2);
  EXPECT_EQ(Shown(11, 38, 6), " Scan ");
  EXPECT_EQ(screen->presents, 3);
}

}  // namespace
