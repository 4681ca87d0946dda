/*
 * Drives dates::DateField, an eight-character date editor that opens at the cursor, with scripted
 * keys. A test that ends its script with a leaving key compares the text handed back. One that
 * wants to see the field during editing lets the script run out, and the exception leaves the
 * field on the screen for the checks. Loops install a new screen for each case, so that beeps and
 * leftover keys don't carry over; the keys must be queued after that.
 */
#include "dates/date_field.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/headless_screen.h"

namespace {

using namespace kit::keys;

constexpr int kRow = 9;
constexpr int kColumn = 56;
constexpr int kEditing = 112;  // black on light grey
constexpr int kDone = 7;       // light grey on black
// What the field hands back for no date: eight blanks, not an empty string.
const std::string kEmpty(8, ' ');

class DateFieldTest : public HeadlessScreenTest {
 protected:
  std::string Enter(std::string_view initial) {
    kit::Locate(kRow, kColumn);
    return dates::DateField(initial);
  }

  // Edits until the script is used up, leaving the field open.
  void EditUntilScriptEnds(std::string_view initial) {
    kit::Locate(kRow, kColumn);
    EXPECT_THROW(dates::DateField(initial), kit::ScriptExhausted);
  }

  std::string Field() const { return screen->Text(kRow, kColumn, 8); }
  // Positions count from 1 to 8, so cursor column 56 is position 1 and column 63 is position 8.
  int EditPosition() const { return kit::CursorColumn() - kColumn + 1; }

  void ExpectFieldAttr(int attr) const {
    for (int col = kColumn; col < kColumn + 8; ++col) EXPECT_EQ(screen->Attr(kRow, col), attr);
  }
};

TEST_F(DateFieldTest, EachLeavingKeyHandsBackTheDate) {
  for (int key : {kEnter, kEsc, kTab, kShiftTab, kUp, kDown, kPgUp, kPgDn, kF2}) {
    screen = &kit::InstallHeadless();
    screen->Keys({key});
    EXPECT_EQ(Enter("15/01/95"), "15/01/95") << key;
  }
}

TEST_F(DateFieldTest, TypedDatesAreNormalised) {
  struct Case {
    const char* typed;
    const char* result;
  };
  for (const Case& c :
       {Case{"5/1/95", "05/01/95"}, Case{"150195", "15/01/95"}, Case{"5-1 95", "05/01/95"},
        Case{"29/2/96", "29/02/96"}, Case{"31/12/99", "31/12/99"}, Case{"1/1/80", "01/01/80"}}) {
    screen = &kit::InstallHeadless();
    // Ctrl-End at position 1 blanks the whole field, so the typed text isn't mixed with the old
    // date. Single digits gain a zero, a hyphen or blank does for a slash, and six digits need no
    // separator.
    screen->Keys({kCtrlEnd}).Type(c.typed).Keys({kEnter});
    EXPECT_EQ(Enter("15/01/95"), c.result) << c.typed;
    EXPECT_EQ(screen->beeps, 0) << c.typed;
    EXPECT_EQ(Field(), c.result);
  }
}

TEST_F(DateFieldTest, DateThatDoesNotExistIsRefusedWithOneBeepAndEditedAgain) {
  struct Case {
    const char* typed;
    const char* shownAgain;
  };
  for (const Case& c :
       {Case{"31/02/95", "31/02/95"}, Case{"1/1/1995", "01/01/19"}, Case{"01/01/00", "01/01/00"},
        Case{"29/2/95", "29/02/95"}, Case{"1/13/95", "01/13/95"}, Case{"15/01", "15/01/00"}}) {
    screen = &kit::InstallHeadless();
    screen->Keys({kCtrlEnd}).Type(c.typed).Keys({kEnter});
    EditUntilScriptEnds("15/01/95");
    EXPECT_EQ(screen->beeps, 1) << c.typed;
    EXPECT_EQ(Field(), c.shownAgain) << c.typed;
    EXPECT_EQ(EditPosition(), 1) << c.typed;
    ExpectFieldAttr(kEditing);
  }
}

TEST_F(DateFieldTest, RefusedDateCanBeCorrected) {
  // After the refusal editing starts again at position 1, so "28" overwrites just the "31" and
  // 28/02/95 is accepted.
  screen->Keys({kCtrlEnd}).Type("31/02/95").Keys({kEnter}).Type("28").Keys({kEnter});
  EXPECT_EQ(Enter("15/01/95"), "28/02/95");
  EXPECT_EQ(screen->beeps, 1);
}

TEST_F(DateFieldTest, EmptiedOrUntouchedTemplateGivesEightBlanks) {
  screen->Keys({kCtrlEnd, kEnter});
  EXPECT_EQ(Enter("15/01/95"), kEmpty);
  EXPECT_EQ(Field(), kEmpty);

  screen = &kit::InstallHeadless();
  // The template appears only on the screen; leaving it untouched gives blanks, as the loop below
  // checks.
  EditUntilScriptEnds("");
  EXPECT_EQ(Field(), "DD/MM/YY");

  for (std::string_view initial : {std::string_view{}, std::string_view{kEmpty}}) {
    screen = &kit::InstallHeadless();
    screen->Keys({kEnter});
    EXPECT_EQ(Enter(initial), kEmpty);
    EXPECT_EQ(screen->beeps, 0);
  }
}

TEST_F(DateFieldTest, InitialTextIsPaddedOrCut) {
  EditUntilScriptEnds("15/01");
  EXPECT_EQ(Field(), "15/01   ");
  screen = &kit::InstallHeadless();
  EditUntilScriptEnds("15/01/95xyz");
  EXPECT_EQ(Field(), "15/01/95");
  // The cell after the field must stay blank, so the surplus "xyz" isn't written past the eighth
  // column.
  EXPECT_EQ(screen->Text(kRow, kColumn + 8, 1), " ");
}

TEST_F(DateFieldTest, NinthCharacterReplacesTheEighth) {
  // The eighth character leaves the edit position at 8, so the 6 overwrites the 5 instead of
  // running out of the field.
  screen->Type("15/01/956").Keys({kEnter});
  EXPECT_EQ(Enter("15/01/95"), "15/01/96");
}

TEST_F(DateFieldTest, MovingKeysStayWithinTheField) {
  struct Case {
    std::initializer_list<int> moves;
    int position;
  };
  // Moves stop at the ends: Right at position 8 and Left at position 1 change nothing, while End
  // and two Lefts give 6.
  for (const Case& c : {Case{{kRight, kRight}, 3}, Case{{kEnd}, 8}, Case{{kEnd, kRight}, 8},
                        Case{{kLeft}, 1}, Case{{kEnd, kLeft, kLeft}, 6}, Case{{kEnd, kHome}, 1}}) {
    screen = &kit::InstallHeadless();
    screen->Keys(c.moves);
    EditUntilScriptEnds("15/01/95");
    EXPECT_EQ(EditPosition(), c.position);
    EXPECT_EQ(kit::CursorRow(), kRow);
  }
}

TEST_F(DateFieldTest, BackspaceBlanksTheCharacterOnTheLeft) {
  // Three moves reach position 4. Backspace blanks position 3, here the slash, and goes there; the
  // text to the right doesn't close up.
  screen->Keys({kRight, kRight, kRight, kBackspace});
  EditUntilScriptEnds("15/01/95");
  EXPECT_EQ(Field(), "15 01/95");
  EXPECT_EQ(EditPosition(), 3);
  EXPECT_EQ(screen->beeps, 0);
}

TEST_F(DateFieldTest, BackspaceAtTheFirstPositionBeepsAndChangesNothing) {
  screen->Keys({kBackspace, kEnter});
  EXPECT_EQ(Enter("15/01/95"), "15/01/95");
  EXPECT_EQ(screen->beeps, 1);
}

TEST_F(DateFieldTest, CtrlEndBlanksFromTheEditPosition) {
  // From position 4 the first three characters stay, the other five are blanked and the position
  // doesn't move.
  screen->Keys({kRight, kRight, kRight, kCtrlEnd});
  EditUntilScriptEnds("15/01/95");
  EXPECT_EQ(Field(), "15/     ");
  EXPECT_EQ(EditPosition(), 4);
}

TEST_F(DateFieldTest, LettersAndOtherKeysAreIgnored) {
  // The point is dropped like the letters: it is no separator, and none of these keys beeps or
  // moves the position.
  screen->Type("ab.X").Keys({kInsert, kDelete, kF3}).Keys({kEnter});
  EXPECT_EQ(Enter("15/01/95"), "15/01/95");
  EXPECT_EQ(screen->beeps, 0);
}

TEST_F(DateFieldTest, ColoursAndCursorWhileEditingAndAfter) {
  screen->Type("2");
  EditUntilScriptEnds("15/01/95");
  EXPECT_EQ(Field(), "25/01/95");
  // The field keeps its editing colours and a visible cursor until it is left; after Enter it has
  // the normal colours and no cursor.
  ExpectFieldAttr(kEditing);
  EXPECT_TRUE(kit::CurrentScreen().cursorVisible);
  EXPECT_EQ(EditPosition(), 2);

  screen = &kit::InstallHeadless();
  screen->Keys({kEnter});
  EXPECT_EQ(Enter("15/01/95"), "15/01/95");
  ExpectFieldAttr(kDone);
  EXPECT_FALSE(kit::CurrentScreen().cursorVisible);
}

TEST_F(DateFieldTest, StandsWhereTheCursorWas) {
  kit::Locate(13, 3);
  screen->Keys({kEnter});
  EXPECT_EQ(dates::DateField("15/01/95"), "15/01/95");
  EXPECT_EQ(screen->Text(13, 3, 8), "15/01/95");
}

TEST_F(DateFieldTest, F1OpensTheHelpViewerAndEditingGoesOn) {
  // The last argument 0 keeps a HELP setting that already exists; otherwise the source tree's help
  // files are used.
  setenv("HELP", DIALSUM_SOURCE_DIR "/help", 0);
  screen->Keys({kRight, kF1});
  EditUntilScriptEnds("15/01/95");
  // The viewer closes its window as the empty script ends the test; the user saw it open.
  ASSERT_TRUE(screen->lastPresented);
  std::string titleRow;
  for (int col = 1; col <= 80; ++col)
    titleRow += static_cast<char>(screen->lastPresented->At(2, col).ch);
  EXPECT_NE(titleRow.find(" Help Topics "), std::string::npos) << titleRow;

  screen = &kit::InstallHeadless();
  // Esc is taken by the viewer and doesn't leave the field: text, colours, cursor and position 2
  // have to be as they were before F1.
  screen->Keys({kRight, kF1, kEsc});
  EditUntilScriptEnds("15/01/95");
  EXPECT_EQ(Field(), "15/01/95");
  ExpectFieldAttr(kEditing);
  EXPECT_EQ(EditPosition(), 2);
  EXPECT_TRUE(kit::CurrentScreen().cursorVisible);

  screen = &kit::InstallHeadless();
  screen->Keys({kF1, kEsc}).Type("2").Keys({kEnter});
  EXPECT_EQ(Enter("15/01/95"), "25/01/95");
}

TEST_F(DateFieldTest, KeysTypedBeforeTheFieldOpenedAreDropped) {
  // Had the early keys been kept, the 9 would have overwritten the first digit and made it day 95.
  screen->TypeAhead({'9', kEnter}).Keys({kEnter});
  EXPECT_EQ(Enter("15/01/95"), "15/01/95");
}

}  // namespace
