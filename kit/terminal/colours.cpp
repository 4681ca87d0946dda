#include "kit/terminal/colours.h"

namespace kit {
namespace {

// PC colours run blue-green-red (1 blue, 4 red); terminal colours run red-green-blue.
constexpr int kTerminalColourOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

CellLook ColourLook(std::uint8_t attr, bool brightColours) {
  const int foreground = attr & 0x0F;
  const bool bright = foreground >= 8;
  CellLook look;
  look.foreground = kTerminalColourOfPc[foreground & 7] + (bright && brightColours ? 8 : 0);
  look.background = kTerminalColourOfPc[(attr >> 4) & 7];
  look.bold = bright && !brightColours;
  look.blink = (attr & 0x80) != 0;
  return look;
}

CellLook MonochromeLook(std::uint8_t attr) {
  CellLook look;
  look.bold = (attr & 0x08) != 0;
  look.reverse = (attr & 0x70) != 0;
  look.blink = (attr & 0x80) != 0;
  return look;
}

}  // namespace kit
