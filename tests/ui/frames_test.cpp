/*
 * Draws frames on a headless screen and reads back their characters and attributes, then checks
 * how an adapter word becomes a colour flag and a screen mode. The flag is -1 for colour and 0 for
 * none. The last tests script the answers to the monitor questions, where a question without an
 * answer queued throws.
 */
#include "ui/frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/headless.h"
#include "kit/kit.h"

namespace {

class FrameTest : public testing::Test {
 protected:
  void SetUp() override { screen = &kit::InstallHeadless(); }

  // The frame's cells as a picture: 'L' for a cell in the lit attribute, '.' otherwise.
  std::vector<std::string> LitCells(int row, int col, int height, int width, int lit) const {
    std::vector<std::string> picture;
    for (int r = row; r < row + height; ++r) {
      std::string line;
      for (int c = col; c < col + width; ++c) line += screen->Attr(r, c) == lit ? 'L' : '.';
      picture.push_back(line);
    }
    return picture;
  }

  kit::Headless* screen = nullptr;
};

TEST_F(FrameTest, LineKindsAndBlanksInside) {
  struct Case {
    int style;
    std::vector<std::string> rows;
  };
  // Styles 1 to 4 are single, double, double sides with single top and bottom, and the reverse.
  // Style 0 prints blanks where the lines would be.
  for (const Case& c : {Case{1, {"┌───┐", "│   │", "│   │", "└───┘"}},
                        Case{2, {"╔═══╗", "║   ║", "║   ║", "╚═══╝"}},
                        Case{3, {"╓───╖", "║   ║", "║   ║", "╙───╜"}},
                        Case{4, {"╒═══╕", "│   │", "│   │", "╘═══╛"}},
                        Case{0, {"     ", "     ", "     ", "     "}}}) {
    // The x's show that the blanks are really printed over what was there.
    kit::FastPrint(3, 10, "xxxxx", 7);
    kit::FastPrint(4, 10, "xxxxx", 7);
    ui::DrawFrame(3, 10, 4, 5, c.style, 30);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(screen->Text(3 + i, 10, 5), c.rows[i]) << "style " << c.style << " row " << i;
      for (int col = 10; col < 15; ++col) EXPECT_EQ(screen->Attr(3 + i, col), 30);
    }
  }
}

TEST_F(FrameTest, EdgeLooksLightTheirSidesWithGreyToBrightWhite) {
  struct Case {
    int style;
    std::vector<std::string> lit;
  };
  // Styles 5, 9, 13 and 17 light two sides that meet: top and left, bottom and right, top and
  // right, bottom and left. Where a lit side meets an unlit one, the corner goes with the vertical
  // side: in style 5 the top right corner stays dark and the bottom left is lit.
  for (const Case& c : {Case{1, {".....", ".....", ".....", "....."}},
                        Case{5, {"LLLL.", "L....", "L....", "L...."}},
                        Case{9, {"....L", "....L", "....L", ".LLLL"}},
                        Case{13, {".LLLL", "....L", "....L", "....L"}},
                        Case{17, {"L....", "L....", "L....", "LLLL."}},
                        Case{21, {".....", ".....", ".....", "....."}}}) {
    ui::DrawFrame(3, 10, 4, 5, c.style, 112);
    EXPECT_EQ(LitCells(3, 10, 4, 5, 127), c.lit) << "style " << c.style;
  }
}

TEST_F(FrameTest, OtherColoursLightTheirForegroundToLightGrey) {
  // Lighting sets the foreground to 15 and keeps the background. 95 is 5 * 16 + 15, bright
  // already, so lit and unlit cells look the same; 0x1A becomes 0x1F.
  ui::DrawFrame(3, 10, 4, 5, 9, 95);
  EXPECT_EQ(LitCells(3, 10, 4, 5, 95),
            (std::vector<std::string>{"LLLLL", "LLLLL", "LLLLL", "LLLLL"}));
  ui::DrawFrame(3, 10, 4, 5, 9, 0x1A);
  EXPECT_EQ(LitCells(3, 10, 4, 5, 0x1F),
            (std::vector<std::string>{"....L", "....L", "....L", ".LLLL"}));
}

TEST_F(FrameTest, TooSmallDrawsNothingAndHeightTwoHasNoMiddle) {
  for (int row = 1; row <= 25; ++row) kit::FastPrint(row, 1, std::string(80, 'x'), 7);
  const std::vector<kit::Cell> before = kit::CurrentScreen().cells;
  // A width of 2 or a height of 1 is too small. Comparing the whole screen also catches a stray
  // cell outside the frame.
  ui::DrawFrame(3, 10, 4, 2, 1, 30);
  ui::DrawFrame(3, 10, 1, 5, 1, 30);
  EXPECT_EQ(kit::CurrentScreen().cells, before);

  ui::DrawFrame(3, 10, 2, 5, 1, 30);
  // Reading from column 9 takes in one cell on either side, which must still hold its x.
  EXPECT_EQ(screen->Text(3, 9, 7), "x┌───┐x");
  EXPECT_EQ(screen->Text(4, 9, 7), "x└───┘x");
  EXPECT_EQ(screen->Text(5, 9, 7), "xxxxxxx");
}

TEST(DisplayFromAdapter, ColourAndModeForEachAdapter) {
  struct Case {
    int word;
    int colour;
    int mode;
  };
  constexpr int kMono = 0x8000;
  constexpr int kUnchanged = 77;
  // The 0x8000 bit means no colour, and the rest is the adapter number. Adapters 3 to 5 have no
  // colour even without the bit, and for 6 the bit also changes the mode from 9 to 10. Numbers 0
  // and 10 leave the mode as it was.
  for (const Case& c :
       {Case{1, -1, 0}, Case{kMono + 1, 0, 0}, Case{2, -1, 2}, Case{kMono + 2, 0, 2}, Case{3, 0, 3},
        Case{4, 0, 3}, Case{5, 0, 3}, Case{6, -1, 9}, Case{kMono + 6, 0, 10}, Case{7, -1, 13},
        Case{8, -1, 13}, Case{9, -1, 13}, Case{kMono + 8, 0, 13}, Case{0, -1, kUnchanged},
        Case{10, -1, kUnchanged}, Case{kMono, 0, kUnchanged}}) {
    // 5 is not a possible answer, so a flag left unset would show.
    int colour = 5;
    int mode = kUnchanged;
    ui::DisplayFromAdapter(c.word, colour, mode);
    EXPECT_EQ(colour, c.colour) << std::hex << c.word;
    EXPECT_EQ(mode, c.mode) << std::hex << c.word;
  }
}

TEST(DetectDisplay, ReadsTheAdapterOfTheScreen) {
  int colour = 0;
  int mode = 0;
  kit::InstallHeadless(25, true);
  ui::DetectDisplay(colour, mode);
  EXPECT_EQ(colour, -1);
  EXPECT_EQ(mode, 13);
  kit::InstallHeadless(25, false);
  ui::DetectDisplay(colour, mode);
  EXPECT_EQ(colour, 0);
  EXPECT_EQ(mode, 0);
}

class CheckMonitorTest : public FrameTest {};

TEST_F(CheckMonitorTest, AdaptersThatNeedNoQuestion) {
  struct Case {
    int word;
    int colour;
  };
  for (const Case& c :
       {Case{6, -1}, Case{8, -1}, Case{0x8001, 0}, Case{3, 0}, Case{0x8000, 0}, Case{0x8002, 0}}) {
    int colourDisplay = 5;
    ui::CheckMonitorForAdapter(c.word, colourDisplay);  // an empty script: any question fails
    EXPECT_EQ(colourDisplay, c.colour) << std::hex << c.word;
  }
  int colourDisplay = 0;
  ui::CheckMonitor(colourDisplay);
  EXPECT_EQ(colourDisplay, -1);
}

TEST_F(CheckMonitorTest, AColourCgaIsConfirmedTwice) {
  struct Case {
    const char* answers;
    int colour;
  };
  // Only two yeses give colour. A first N must end the questions, and ScriptDone shows that no
  // answer was left over.
  for (const Case& c : {Case{"N", 0}, Case{"YN", 0}, Case{"YY", -1}}) {
    // Adapter number 0 is asked about just as 2 is, but with the 0x8000 bit neither is, as the
    // test above shows.
    for (int word : {2, 0}) {
      screen->Type(c.answers);
      int colourDisplay = 0;
      ui::CheckMonitorForAdapter(word, colourDisplay);
      EXPECT_EQ(colourDisplay, c.colour) << c.answers << " adapter " << word;
      EXPECT_TRUE(screen->ScriptDone()) << c.answers;
    }
  }
}

TEST_F(CheckMonitorTest, TheQuestionsAsked) {
  int colourDisplay = 0;
  try {
    ui::CheckMonitorForAdapter(2, colourDisplay);
    FAIL() << "no question was asked";
  } catch (const kit::ScriptExhausted& waiting) {
    // The exception's text holds the screen as it was while the question waited.
    EXPECT_NE(std::string(waiting.what()).find("CGA ADAPTER FOUND - Color Monitor?"),
              std::string::npos)
        << waiting.what();
  }
  // One Y answers the first question, so the script runs dry at the second.
  screen->Type("Y");
  try {
    ui::CheckMonitorForAdapter(2, colourDisplay);
    FAIL() << "no second question was asked";
  } catch (const kit::ScriptExhausted& waiting) {
    EXPECT_NE(std::string(waiting.what()).find("Please Verify Color Monitor ?"), std::string::npos)
        << waiting.what();
  }
}

}  // namespace
