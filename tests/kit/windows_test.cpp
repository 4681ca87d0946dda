/*
 * Checks that windows draw their frame and shadow and put back what they covered. OpenWindow takes
 * row, column, height, width, attribute, frame, shadow and delay, and CloseWindow undoes the
 * newest window still open. Tests of restoring compare copies of the whole screen taken before and
 * after; the others read single cells.
 */
#include <gtest/gtest.h>

#include "support/headless_screen.h"

namespace {

using WindowTest = HeadlessScreenTest;

TEST_F(WindowTest, ClosingRestoresTheScreenForEveryFrameAndShadow) {
  FillWithPattern();
  const std::vector<kit::Cell> before = kit::CurrentScreen().cells;
  for (int frame = 0; frame <= 8; ++frame) {
    for (int shadow = 0; shadow <= 4; ++shadow) {
      for (int delay : {0, -1}) {
        kit::OpenWindow(5, 10, 8, 30, 30, frame, shadow, delay);
        // Without this, a window that drew nothing would pass the restore check.
        EXPECT_NE(kit::CurrentScreen().cells, before);
        kit::CloseWindow(delay);
        EXPECT_EQ(kit::CurrentScreen().cells, before)
            << "frame " << frame << " shadow " << shadow << " delay " << delay;
      }
    }
  }
}

TEST_F(WindowTest, NestedWindowsCloseNewestFirstEvenAtTheScreenEdges) {
  FillWithPattern();
  const std::vector<kit::Cell> empty = kit::CurrentScreen().cells;
  kit::OpenWindow(1, 1, 25, 80, 7, 2, 3, 0);
  const std::vector<kit::Cell> one = kit::CurrentScreen().cells;
  // This box would reach row 29 and column 89, so both saving and restoring have to cope with the
  // part outside the screen.
  kit::OpenWindow(20, 70, 10, 20, 30, 1, 4, 0);
  const std::vector<kit::Cell> two = kit::CurrentScreen().cells;
  kit::OpenWindow(3, 2, 5, 5, 79, 6, 1, 0);
  kit::CloseWindow(0);
  EXPECT_EQ(kit::CurrentScreen().cells, two);
  kit::CloseWindow(0);
  EXPECT_EQ(kit::CurrentScreen().cells, one);
  kit::CloseWindow(0);
  EXPECT_EQ(kit::CurrentScreen().cells, empty);
  // One close more than there were windows must change nothing.
  kit::CloseWindow(0);
  EXPECT_EQ(kit::CurrentScreen().cells, empty);
}

// Frames 1 to 4 are single, double, double across with single sides, and single across with double
// sides. Frames 5 to 8 repeat them with tees for the top corners, as if hung from a line. The box
// spans rows 2-5 and columns 3-8.
TEST_F(WindowTest, FramesHaveTheirLineCharacters) {
  struct Case {
    int frame;
    std::uint8_t topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
  };
  for (const Case& c :
       {Case{1, 218, 196, 191, 179, 192, 217}, Case{2, 201, 205, 187, 186, 200, 188},
        Case{3, 213, 205, 184, 179, 212, 190}, Case{4, 214, 196, 183, 186, 211, 189},
        Case{5, 194, 196, 194, 179, 192, 217}, Case{6, 203, 205, 203, 186, 200, 188},
        Case{7, 209, 205, 209, 179, 212, 190}, Case{8, 210, 196, 210, 186, 211, 189}}) {
    kit::OpenWindow(2, 3, 4, 6, 30, c.frame, 0, 0);
    EXPECT_EQ(kit::ScreenChar(2, 3), c.topLeft) << c.frame;
    EXPECT_EQ(kit::ScreenChar(2, 5), c.horizontal) << c.frame;
    EXPECT_EQ(kit::ScreenChar(2, 8), c.topRight) << c.frame;
    EXPECT_EQ(kit::ScreenChar(3, 3), c.vertical) << c.frame;
    EXPECT_EQ(kit::ScreenChar(4, 8), c.vertical) << c.frame;
    EXPECT_EQ(kit::ScreenChar(5, 3), c.bottomLeft) << c.frame;
    EXPECT_EQ(kit::ScreenChar(5, 6), c.horizontal) << c.frame;
    EXPECT_EQ(kit::ScreenChar(5, 8), c.bottomRight) << c.frame;
    EXPECT_EQ(kit::ScreenChar(3, 4), ' ') << c.frame;
    EXPECT_EQ(kit::ScreenAttr(4, 7), 30) << c.frame;
    kit::CloseWindow(0);
  }
  kit::OpenWindow(2, 3, 4, 6, 30, 0, 0, 0);
  EXPECT_EQ(screen->Text(2, 3, 6), "      ");
}

// The shadow is the box moved one row down and two columns sideways: columns 10-19 become 12-21
// for shadow 4 and 8-17 for shadow 1. Shadow 4 dims the text beneath to attribute 8 and keeps it
// readable; shadow 1 blanks it.
TEST_F(WindowTest, ShadowsFallOneRowDownBesideAndBelowTheBox) {
  kit::FastPrint(6, 1, std::string(80, 'x'), 30);
  for (int row = 2; row <= 5; ++row) kit::FastPrint(row, 1, std::string(80, 'x'), 30);
  kit::OpenWindow(2, 10, 4, 10, 112, 1, 4, 0);  // rows 2-5, columns 10-19
  EXPECT_EQ(screen->Text(2, 20, 2), "xx");
  EXPECT_EQ(screen->Attr(2, 20), 30);
  EXPECT_EQ(screen->Attr(3, 20), 8);
  EXPECT_EQ(screen->Attr(5, 21), 8);
  EXPECT_EQ(screen->Attr(5, 22), 30);
  EXPECT_EQ(screen->Attr(6, 11), 30);
  EXPECT_EQ(screen->Attr(6, 12), 8);
  EXPECT_EQ(screen->Attr(6, 21), 8);
  EXPECT_EQ(screen->Text(6, 12, 10), "xxxxxxxxxx");
  // Closing brings the x cells back, so the second shadow falls on unchanged ground.
  kit::CloseWindow(0);

  kit::OpenWindow(2, 10, 4, 10, 112, 1, 1, 0);
  EXPECT_EQ(screen->Attr(2, 8), 30);
  EXPECT_EQ(screen->Text(3, 8, 2), "  ");
  EXPECT_EQ(screen->Attr(3, 8), 0);
  EXPECT_EQ(screen->Attr(3, 7), 30);
  EXPECT_EQ(screen->Text(6, 8, 10), "          ");
  EXPECT_EQ(screen->Text(6, 18, 1), "x");
}

TEST_F(WindowTest, OpeningEffectPresentsAndWaitsPerStep) {
  kit::OpenWindow(5, 10, 10, 40, 30, 2, 4, 0);
  EXPECT_EQ(screen->presents, 0);
  EXPECT_EQ(screen->millisecondsWaited, 0);
  kit::OpenWindow(5, 10, 10, 40, 30, 2, 4, -1);
  // Nothing was presented before, so presents is now the number of steps. The box of the same size
  // opened next takes as many, at 7 ms each instead of the 20 that -1 stands for.
  const int steps = screen->presents;
  EXPECT_GE(steps, 4);
  EXPECT_EQ(screen->millisecondsWaited, 20 * steps);
  kit::OpenWindow(5, 10, 10, 40, 30, 2, 4, 7);
  EXPECT_EQ(screen->millisecondsWaited, 20 * steps + 7 * steps);
}

}  // namespace
