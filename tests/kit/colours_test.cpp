/*
 * Pins the mapping from a PC attribute byte to a terminal look, once for colour screens and once
 * for monochrome ones. The low four bits are the foreground, the next three the background and the
 * top bit blinking. The PC and the terminal number red, blue, yellow and cyan differently, so
 * passing the byte's colours straight through would fail here. The last test draws windows on the
 * headless screen and puts the attributes their shadows leave through the monochrome mapping.
 */
#include "kit/terminal/colours.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "kit/headless.h"
#include "kit/kit.h"

namespace {

using kit::CellLook;

// Terminal colour numbers.
constexpr int kBlack = 0, kRed = 1, kGreen = 2, kYellow = 3, kBlue = 4, kMagenta = 5, kCyan = 6,
              kWhite = 7, kBright = 8;

// 0x1E is foreground 14 and background 1: 14 is PC yellow 6 plus 8, which becomes 3 + 8, and PC
// blue 1 becomes 4. With 8 colours the plus 8 turns into bold.
TEST(Colours, PcColoursInPcOrderOnTheTerminalsColours) {
  struct Case {
    int attr;
    bool brightColours;
    CellLook look;
  };
  for (const Case& c : {
           Case{0x07, true, {kWhite, kBlack}},
           Case{0x1E, true, {kYellow + kBright, kBlue}},    // yellow on blue
           Case{0x5F, true, {kWhite + kBright, kMagenta}},  // the dialogue colour
           Case{0x4F, true, {kWhite + kBright, kRed}},      // warnings
           Case{0x70, true, {kBlack, kWhite}},              // black on light grey
           Case{0x0E, true, {kYellow + kBright, kBlack}},   // highlight bar
           Case{0x32, true, {kGreen, kCyan}},
           Case{0x06, true, {kYellow, kBlack}},  // brown
           Case{0x0C, true, {kRed + kBright, kBlack}},
           Case{0x9E, true, {kYellow + kBright, kBlue, false, true}},  // blinking
           Case{0x1E, false, {kYellow, kBlue, true}},                  // bold where 8 colours
           Case{0x5F, false, {kWhite, kMagenta, true}},
           Case{0x07, false, {kWhite, kBlack}},
       }) {
    EXPECT_EQ(kit::ColourLook(static_cast<std::uint8_t>(c.attr), c.brightColours), c.look)
        << "attribute " << c.attr << (c.brightColours ? " on 16 colours" : " on 8 colours");
  }
}

// 0x1E has background 1, so it is reversed, and foreground 14 has the intensity bit, so it is
// bold; 0x09 keeps the underline of blue and adds bold.
TEST(Colours, MonochromeWeighsTheForegroundAndReversesColouredBackgrounds) {
  struct Case {
    int attr;
    bool bold, dim, underline, reverse, blink;
  };
  for (const Case& c : {
           Case{0x07, false, false, false, false, false},  // light grey
           Case{0x00, false, false, false, false, false},  // the blank shadow
           Case{0x08, false, true, false, false, false},   // the dimmed shadow
           Case{0x0F, true, false, false, false, false},
           Case{0x0E, true, false, false, false, false},  // the menu's highlight bar
           Case{0x01, false, false, true, false, false},  // blue underlines
           Case{0x09, true, false, true, false, false},
           Case{0x70, false, false, false, true, false},  // black on light grey
           Case{0x5F, true, false, false, true, false},   // the dialogue colour
           Case{0x1E, true, false, false, true, false},   // the program's screen
           Case{0x4F, true, false, false, true, false},   // warnings
           Case{0x87, false, false, false, false, true},
       }) {
    const CellLook look = kit::MonochromeLook(static_cast<std::uint8_t>(c.attr));
    EXPECT_EQ(look.bold, c.bold) << c.attr;
    EXPECT_EQ(look.dim, c.dim) << c.attr;
    EXPECT_EQ(look.underline, c.underline) << c.attr;
    EXPECT_EQ(look.reverse, c.reverse) << c.attr;
    EXPECT_EQ(look.blink, c.blink) << c.attr;
  }
}

// Whatever a shadow falls on, it is shown normal or dim: never bold, never reversed.
TEST(Colours, MonochromeShadowsStayLowKeyOnTheHeadlessScreen) {
  kit::InstallHeadless(25, false);
  // The fill would itself be bold and reversed in monochrome, so a shadow that left the attribute
  // alone would fail.
  for (int row = 1; row <= 25; ++row) kit::FastPrint(row, 1, std::string(80, '\xB1'), 0x5F);
  for (const int shadow : {1, 2, 3, 4}) {
    kit::OpenWindow(6, 20, 8, 30, 0x1E, 2, shadow, 0);
    // The window covers rows 6-13 and columns 20-49, so a side shadow takes columns 18-19 or 50-51
    // and the bottom one row 14.
    const int sideCol = shadow == 1 || shadow == 3 ? 18 : 50;
    for (const auto& [row, col] : {std::pair{7, sideCol}, {13, sideCol + 1}, {14, 30}}) {
      const CellLook look =
          kit::MonochromeLook(static_cast<std::uint8_t>(kit::ScreenAttr(row, col)));
      EXPECT_FALSE(look.bold || look.reverse) << "shadow " << shadow << " at " << row << "," << col;
    }
    kit::CloseWindow(0);
  }
}

}  // namespace
