/*
 * Checks the kit's direct screen calls by drawing and then reading back characters, attributes and
 * the cursor. Rows and columns count from 1, and the fixture starts with a blank screen of 25 by
 * 80 in attribute 7. FastPrint clips and leaves the cursor alone, while PrintAtCursor wraps,
 * scrolls and moves it.
 */
#include <gtest/gtest.h>

#include "support/headless_screen.h"

namespace {

using ScreenTest = HeadlessScreenTest;

// A foreground of 16 or more asks for blink, which is the top bit: 31 is 16 + 15, so on background
// 4 it gives 128 + 64 + 15.
TEST(MakeAttr, BackgroundTimesSixteenPlusForegroundAndBlink) {
  EXPECT_EQ(kit::MakeAttr(14, 1), 30);
  EXPECT_EQ(kit::MakeAttr(15, 5), 95);
  EXPECT_EQ(kit::MakeAttr(0, 7), 112);
  EXPECT_EQ(kit::MakeAttr(31, 4), 128 + 64 + 15);
  EXPECT_EQ(kit::MakeAttr(16, 0), 128);
}

TEST_F(ScreenTest, FastPrintClipsAndKeepsAttributesWhenAskedTo) {
  kit::FastPrint(3, 78, "abcdef", 30);
  EXPECT_EQ(screen->Text(3, 78, 3), "abc");
  EXPECT_EQ(screen->Text(4, 1, 3), "   ");
  EXPECT_EQ(screen->Attr(3, 80), 30);
  // The text starts two columns left of the screen, so x and y are cut off and z lands in column
  // 1. Attribute -1 keeps the colours already there.
  kit::FastPrint(3, -1, "xyzw", -1);
  EXPECT_EQ(screen->Text(3, 1, 3), "zw ");
  EXPECT_EQ(screen->Attr(3, 1), 7);
  kit::FastPrint(3, 78, "Q", -1);
  EXPECT_EQ(screen->Attr(3, 78), 30);
  kit::FastPrint(0, 1, "x", 1);
  kit::FastPrint(26, 1, "x", 1);
  EXPECT_EQ(kit::ScreenChar(1, 1), ' ');
  EXPECT_EQ(kit::CursorRow(), 1);
  EXPECT_EQ(kit::CursorColumn(), 1);
}

TEST_F(ScreenTest, RecolourAreaChangesOnlyColoursInsideTheScreen) {
  kit::FastPrint(25, 79, "ab", 7);
  // The area of 5 by 5 reaches past the corner, so only rows 24-25 and columns 79-80 change.
  kit::RecolourArea(24, 79, 5, 5, 79);
  EXPECT_EQ(kit::ScreenAttr(25, 80), 79);
  EXPECT_EQ(kit::ScreenAttr(24, 79), 79);
  EXPECT_EQ(kit::ScreenAttr(24, 78), 7);
  EXPECT_EQ(kit::ScreenChar(25, 80), 'b');
}

TEST_F(ScreenTest, ScrollAreaMovesLinesAndBlanksTheRest) {
  for (int row = 1; row <= 5; ++row) kit::FastPrint(row, 1, std::string(1, '0' + row), 7);
  // First argument 0 moves lines up and 1 moves them down. Rows 2-4 hold 2, 3, 4 and become 3, 4,
  // blank; rows 1 and 5 lie outside and stay.
  kit::ScrollArea(0, 2, 1, 4, 1, 1, 30);
  EXPECT_EQ(screen->Text(1, 1, 1) + screen->Text(2, 1, 1) + screen->Text(3, 1, 1) +
                screen->Text(4, 1, 1) + screen->Text(5, 1, 1),
            "134 5");
  EXPECT_EQ(kit::ScreenAttr(4, 1), 30);
  kit::ScrollArea(1, 1, 1, 5, 1, 2, 7);
  EXPECT_EQ(screen->Text(3, 1, 1) + screen->Text(4, 1, 1) + screen->Text(5, 1, 1), "134");
  // A count of 0 clears the whole area.
  kit::ScrollArea(1, 1, 1, 5, 1, 0, 7);
  for (int row = 1; row <= 5; ++row) EXPECT_EQ(kit::ScreenChar(row, 1), ' ');
}

TEST_F(ScreenTest, PrintAtCursorUsesTheColoursAndWraps) {
  kit::SetColours(14, 1);
  kit::ClearScreen();
  EXPECT_EQ(kit::ScreenAttr(25, 80), 30);
  kit::Locate(2, 79);
  kit::PrintAtCursor("abc");
  EXPECT_EQ(screen->Text(2, 79, 2), "ab");
  EXPECT_EQ(screen->Text(3, 1, 1), "c");
  EXPECT_EQ(kit::CursorRow(), 3);
  EXPECT_EQ(kit::CursorColumn(), 2);
  kit::Locate(25, 80);
  // Filling the last cell wraps past the last row, so the screen scrolls and z ends up in row 24.
  kit::PrintAtCursor("z");
  EXPECT_EQ(screen->Text(24, 80, 1), "z");
  EXPECT_EQ(kit::CursorRow(), 25);
  EXPECT_EQ(kit::CursorColumn(), 1);
}

TEST(VideoAdapter, ColourOrMonochromeFromTheBackend) {
  kit::InstallHeadless(25, true, true);
  EXPECT_EQ(kit::VideoAdapter(), 8);
  kit::InstallHeadless(25, false, true);
  // The mask leaves out bits 8 to 14, so the test pins down only the top bit and the low byte.
  EXPECT_EQ(kit::VideoAdapter() & 0x80FF, 0x8001);
  kit::InstallHeadless(50, true, true);
  EXPECT_EQ(kit::ScreenRows(), 50);
}

}  // namespace
