/*
 * Checks the title that ShowTitle draws over the current screen, holds for a fixed time and then
 * takes away. Because the old screen is back when the call returns, the look is read from
 * lastPresented, the screen as it stood during the pause, and the live screen serves only to check
 * the restoring. The helpers take that picture as a parameter, so the colour and the monochrome
 * test share them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/dialsum.h"
#include "kit/kit.h"
#include "support/headless_screen.h"

namespace dialsum {
namespace {

class TitleTest : public HeadlessScreenTest {
 protected:
  std::unique_ptr<Dialsum> program = std::make_unique<Dialsum>();
};

// The title as it stood during its pause.
struct TitleLook {
  // Attribute of a word's first letter; restAttr covers the letters after it and the blanks
  // between them.
  int initialAttr;
  int restAttr;
};

void ExpectTitleWords(const kit::Screen& shown, const TitleLook& look) {
  struct Word {
    int row;
    int col;
    const char* text;
  };
  // The words form a staircase, each one row lower and two columns further right.
  for (const Word& word : {Word{11, 32, "D i a l s u m"}, Word{12, 34, "P h o n e"},
                           Word{13, 36, "E x p e n s e"}, Word{14, 38, "S u m m a r y"}}) {
    for (int i = 0; word.text[i] != '\0'; ++i) {
      const kit::Cell& cell = shown.At(word.row, word.col + i);
      EXPECT_EQ(cell.ch, word.text[i]) << "row " << word.row << " col " << word.col + i;
      EXPECT_EQ(cell.attr, i == 0 ? look.initialAttr : look.restAttr)
          << "row " << word.row << " col " << word.col + i;
    }
  }
}

// An attribute is background * 16 + foreground, so 79 is 4 * 16 + 15, white on red. The codes 201,
// 187, 188 and 186 are the double-line corners and upright of the PC character set.
void ExpectBoxColours(const kit::Screen& shown) {
  // A top-left corner of each box that the later boxes leave in view, and a blank inside.
  EXPECT_EQ(shown.At(2, 7).ch, 201);
  EXPECT_EQ(shown.At(2, 7).attr, 79);   // white on red
  EXPECT_EQ(shown.At(3, 26).ch, 187);   // box 2, its top-right corner
  EXPECT_EQ(shown.At(3, 26).attr, 15);  // white on black
  EXPECT_EQ(shown.At(5, 17).ch, 201);
  EXPECT_EQ(shown.At(5, 17).attr, 95);  // white on magenta
  EXPECT_EQ(shown.At(7, 40).ch, 187);
  EXPECT_EQ(shown.At(7, 40).attr, 15);
  EXPECT_EQ(shown.At(9, 29).ch, 201);
  EXPECT_EQ(shown.At(10, 30).attr, 63);  // white on cyan
  EXPECT_EQ(shown.At(18, 19).ch, 201);
  EXPECT_EQ(shown.At(24, 66).ch, 188);
  EXPECT_EQ(shown.At(24, 66).attr, 79);
}

// The credits may fill only columns 20 to 65: the frame on both sides must be whole and the colour
// unbroken. Their wording is left open, but the count keeps an empty box from passing.
void ExpectCreditsInsideBoxSix(const kit::Screen& shown) {
  int written = 0;
  for (int row = 19; row <= 23; ++row) {
    EXPECT_EQ(shown.At(row, 19).ch, 186) << "left frame, row " << row;
    EXPECT_EQ(shown.At(row, 66).ch, 186) << "right frame, row " << row;
    for (int col = 20; col <= 65; ++col) {
      EXPECT_EQ(shown.At(row, col).attr, 79) << "row " << row << " col " << col;
      if (shown.At(row, col).ch != ' ') ++written;
    }
  }
  EXPECT_GT(written, 0);
}

std::string ShownText(const kit::Screen& shown, int row, int col, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += static_cast<char>(shown.At(row, col + i).ch);
  return text;
}

TEST_F(TitleTest, ColourDisplayShowsRedInitialsAndYellowWordsOnCyan) {
  program->ShowTitle(-1);
  ASSERT_TRUE(screen->lastPresented);
  ExpectTitleWords(*screen->lastPresented, {kit::MakeAttr(4, 3), kit::MakeAttr(14, 3)});
  ExpectBoxColours(*screen->lastPresented);
  ExpectCreditsInsideBoxSix(*screen->lastPresented);
}

TEST_F(TitleTest, MonochromeDisplayShowsWhiteAndGreyOnBlackInTheSameBoxes) {
  program->ShowTitle(0);
  ASSERT_TRUE(screen->lastPresented);
  // Only the words change on a monochrome display; the boxes are held to the same attributes as in
  // colour.
  ExpectTitleWords(*screen->lastPresented, {kit::MakeAttr(15, 0), kit::MakeAttr(7, 0)});
  ExpectBoxColours(*screen->lastPresented);
}

TEST_F(TitleTest, CreditsNameTheProgramAndItsVersion) {
  program->ShowTitle(-1);
  bool found = false;
  for (int row = 19; row <= 23; ++row) {
    // Searches row by row over the box's inner width of 46, so name and version must stand
    // together on one row.
    found = found || ShownText(*screen->lastPresented, row, 20, 46).find("Dialsum V 1.07") !=
                         std::string::npos;
  }
  EXPECT_TRUE(found);
}

TEST_F(TitleTest, LeavesTheScreenExactlyAsItWas) {
  // On a blank screen a cell that wasn't put back could go unnoticed; over a pattern it shows.
  FillWithPattern();
  const kit::Screen before = kit::CurrentScreen();
  program->ShowTitle(-1);
  EXPECT_TRUE(kit::CurrentScreen().cells == before.cells) << screen->Dump();
}

TEST_F(TitleTest, PausesThreeSecondsWhateverIsTyped) {
  screen->TypeAhead({'x', kit::keys::kEnter, kit::keys::kEsc});
  program->ShowTitle(-1);
  // 54 ticks of the PC's timer, at about 18.2 a second, are just under three seconds. The keys
  // typed ahead neither shorten the pause nor get used up by it.
  EXPECT_EQ(screen->ticksWaited, 54);
  EXPECT_EQ(kit::KeyWaiting(), -1);  // left for the caller to discard
}

}  // namespace
}  // namespace dialsum
