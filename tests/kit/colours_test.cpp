#include "kit/terminal/colours.h"

#include <gtest/gtest.h>

namespace {

using kit::CellLook;

// Terminal colour numbers.
constexpr int kBlack = 0, kRed = 1, kGreen = 2, kYellow = 3, kBlue = 4, kMagenta = 5, kCyan = 6,
              kWhite = 7, kBright = 8;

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

TEST(Colours, MonochromeIsNormalBoldOrReverse) {
  struct Case {
    int attr;
    bool bold, blink, reverse;
  };
  for (const Case& c : {Case{0x07, false, false, false}, Case{0x0F, true, false, false},
                        Case{0x0E, true, false, false}, Case{0x70, false, false, true},
                        Case{0x5F, true, false, true}, Case{0x1E, true, false, true},
                        Case{0x87, false, true, false}}) {
    const CellLook look = kit::MonochromeLook(static_cast<std::uint8_t>(c.attr));
    EXPECT_EQ(look.bold, c.bold) << c.attr;
    EXPECT_EQ(look.blink, c.blink) << c.attr;
    EXPECT_EQ(look.reverse, c.reverse) << c.attr;
  }
}

}  // namespace
