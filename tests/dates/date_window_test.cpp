#include "dates/date_window.h"

#include <gtest/gtest.h>

#include "support/headless_screen.h"

namespace {

using namespace kit::keys;

constexpr int kDialogue = 95;  // white on magenta
constexpr int kRefusal = 79;   // white on red
constexpr int kAccepted = 94;  // yellow on magenta
constexpr int kEditing = 112;  // black on light grey
constexpr std::string_view kRefusalText = "INVALID DATE ENTERED -- TRY AGAIN";

class DateWindowTest : public HeadlessScreenTest {
 protected:
  void Run(std::string_view firstDateField) {
    dates::EnterDateWindow(0, startDate, endDate, firstDateField);
  }

  // Runs until the script is used up, leaving the box open.
  void RunUntilScriptEnds(std::string_view firstDateField) {
    EXPECT_THROW(Run(firstDateField), kit::ScriptExhausted);
  }

  void ExpectText(int row, int col, std::string_view text, int attr) const {
    EXPECT_EQ(screen->Text(row, col, static_cast<int>(text.size())), text) << "row " << row;
    for (int c = col; c < col + static_cast<int>(text.size()); ++c) {
      EXPECT_EQ(screen->Attr(row, c), attr) << "row " << row << " column " << c;
    }
  }

  std::string startDate = "old start";
  std::string endDate = "old end";
};

TEST_F(DateWindowTest, DefaultsComeFromTheFirstDateField) {
  screen->Keys({kEnter, kEnter});
  Run("15/Jan/1995");
  EXPECT_EQ(startDate, "15/Jan/1995");
  EXPECT_EQ(endDate, "15/Feb/1995");
  EXPECT_EQ(screen->beeps, 0);
}

TEST_F(DateWindowTest, BoxAndQuestionsStandInTheirPlaces) {
  screen->Keys({kEnter});
  RunUntilScriptEnds(" 5/jan/1995");
  EXPECT_EQ(kit::ScreenChar(8, 11), 201);
  EXPECT_EQ(kit::ScreenChar(16, 70), 188);
  EXPECT_EQ(screen->Attr(12, 12), kDialogue);
  EXPECT_EQ(screen->Text(9, 71, 2), "  ");  // blank shadow
  EXPECT_EQ(screen->Attr(9, 71), 0);
  ExpectText(9, 16, "Enter Starting Date in ", kDialogue);
  ExpectText(9, 39, "DD/MM/YY", kDialogue);
  ExpectText(9, 48, "format: ", kDialogue);
  ExpectText(9, 56, "05/01/95", 7);
  ExpectText(11, 23, "Starting Date used is 05/Jan/1995", kAccepted);
  ExpectText(13, 17, "Enter Ending Date in ", kDialogue);
  ExpectText(13, 39, "DD/MM/YY", kDialogue);
  ExpectText(13, 48, "format: ", kDialogue);
  ExpectText(13, 56, "05/02/95", kEditing);
  EXPECT_EQ(kit::CursorRow(), 13);
  EXPECT_EQ(kit::CursorColumn(), 56);
}

TEST_F(DateWindowTest, StartFieldOpensWithTheDefault) {
  struct Case {
    const char* firstDateField;
    const char* defaultEntry;
  };
  for (const Case& c : {Case{" 5/Jan/1995", " 5/01/95"}, Case{"15/Jan/1995", "15/01/95"},
                        Case{"28/NOV/1996", "28/11/96"}, Case{" 1/Xyz/1996", " 1/01/96"}}) {
    screen = &kit::InstallHeadless();
    RunUntilScriptEnds(c.firstDateField);
    ExpectText(9, 56, c.defaultEntry, kEditing);
  }
}

TEST_F(DateWindowTest, ScreenShowsTheLeadingZeroThatTheDateLoses) {
  screen->Keys({kCtrlEnd}).Type("05/01/95").Keys({kEnter});
  RunUntilScriptEnds("15/Jan/1995");
  ExpectText(11, 45, "05/Jan/1995", kAccepted);
  ExpectText(13, 56, "05/02/95", kEditing);

  screen = &kit::InstallHeadless();
  screen->Keys({kCtrlEnd}).Type("05/01/95").Keys({kEnter, kEnter});
  Run("15/Jan/1995");
  EXPECT_EQ(startDate, " 5/Jan/1995");
  EXPECT_EQ(endDate, " 5/Feb/1995");
}

TEST_F(DateWindowTest, ClearedStartIsRefusedAndAskedAgainWithTheDefault) {
  screen->Keys({kCtrlEnd, kEnter});
  RunUntilScriptEnds("15/Jan/1995");
  EXPECT_EQ(screen->beeps, 2);
  ExpectText(11, 23, kRefusalText, kRefusal);
  ExpectText(9, 56, "15/01/95", kEditing);
  EXPECT_EQ(kit::CursorRow(), 9);

  screen = &kit::InstallHeadless();
  screen->Keys({kCtrlEnd, kEnter, kEnter});
  RunUntilScriptEnds("15/Jan/1995");
  ExpectText(11, 23, "Starting Date used is 15/Jan/1995", kAccepted);
}

TEST_F(DateWindowTest, RefusedEndDefaultKeepsItsDayAndYear) {
  screen->Keys({kEnter, kCtrlEnd, kEnter});
  RunUntilScriptEnds("15/Jan/1995");
  EXPECT_EQ(screen->beeps, 2);
  ExpectText(15, 23, kRefusalText, kRefusal);
  ExpectText(13, 56, "  /02/  ", kEditing);

  screen = &kit::InstallHeadless();
  screen->Keys({kEnter, kCtrlEnd, kEnter}).Type("01/03/95").Keys({kEnter});
  Run("15/Jan/1995");
  EXPECT_EQ(startDate, "15/Jan/1995");
  EXPECT_EQ(endDate, " 1/Mar/1995");
}

TEST_F(DateWindowTest, AfterDecemberTheEndIsJanuaryOfTheNextYear) {
  screen->Keys({kCtrlEnd}).Type("31/12/95").Keys({kEnter});
  RunUntilScriptEnds("15/Jan/1995");
  ExpectText(13, 56, "31/01/96", kEditing);

  screen = &kit::InstallHeadless();
  screen->Keys({kCtrlEnd}).Type("31/12/95").Keys({kEnter, kCtrlEnd, kEnter});
  RunUntilScriptEnds("15/Jan/1995");
  ExpectText(13, 56, "  /01/96", kEditing);
}

TEST_F(DateWindowTest, BothDatesStayOnViewForThreeSecondsThenTheBoxCloses) {
  screen->Keys({kEnter, kCtrlEnd}).Type("1/1/90").Keys({kEnter});
  Run("15/Jan/1995");
  EXPECT_EQ(endDate, " 1/Jan/1990");  // an end before the start is taken as it is
  EXPECT_EQ(screen->ticksWaited, 54);
  ASSERT_TRUE(screen->lastPresented);  // the screen during the pause
  const kit::Screen& shown = *screen->lastPresented;
  EXPECT_EQ(Shown(11, 23, 33), "Starting Date used is 15/Jan/1995");
  EXPECT_EQ(Shown(15, 23, 33), " Ending  Date used is 01/Jan/1990");
  for (int col = 23; col < 56; ++col) EXPECT_EQ(shown.At(15, col).attr, kAccepted) << col;
  EXPECT_EQ(screen->Text(15, 23, 33), std::string(33, ' '));  // the cleared screen is back
  EXPECT_EQ(kit::ScreenChar(8, 11), ' ');
}

using Dates = std::pair<std::string, std::string>;

class BatchDateWindowTest : public HeadlessScreenTest {
 protected:
  Dates Convert(std::string startDate, std::string endDate) {
    dates::EnterDateWindow(-1, startDate, endDate, "20/Jun/1996");
    return {startDate, endDate};
  }
};

TEST_F(BatchDateWindowTest, SixCharacterValuesAreReadAsYymmdd) {
  EXPECT_EQ(Convert("950115", "950201"), Dates("15/Jan/1995", " 1/Feb/1995"));
  EXPECT_EQ(Convert("000301", "501231"), Dates(" 1/Mar/2000", "31/Dec/2050"));
  EXPECT_EQ(Convert("510101", "991130"), Dates(" 1/Jan/1951", "30/Nov/1999"));
}

TEST_F(BatchDateWindowTest, OtherValuesStayAsGiven) {
  EXPECT_EQ(Convert(" 5/Jan/1995", ""), Dates(" 5/Jan/1995", ""));
  EXPECT_EQ(Convert("95011", "9501150"), Dates("95011", "9501150"));
  // Six characters that are no YYMMDD date have no date-field form.
  EXPECT_EQ(Convert("951301", "95a101"), Dates("951301", "95a101"));
  EXPECT_EQ(Convert("950001", "001301"), Dates("950001", "001301"));
}

TEST_F(BatchDateWindowTest, AsksNothingAndPausesThreeSeconds) {
  FillWithPattern();
  kit::OpenWindow(3, 3, 5, 20, 30, 1, 0, 0);
  const std::vector<kit::Cell> before = kit::CurrentScreen().cells;
  Convert("950115", "950201");
  EXPECT_EQ(screen->ticksWaited, 54);
  EXPECT_EQ(kit::CurrentScreen().cells, before);  // the caller's window is left open
  EXPECT_EQ(screen->beeps, 0);
}

}  // namespace
