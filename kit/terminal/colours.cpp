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

// A monochrome screen has normal, bold, dim, underlined and reversed cells. The foreground
// (bits 0-3) chooses the weight, as on the monochrome adapter, where blue underlined:
//
//   0      black            normal (the blank shadows)
//   1      blue             underline
//   2-7    the other colours, light grey   normal
//   8      dark grey        dim: the dimmed shadows, which must stay low-key
//   9      bright blue      bold, underline
//   10-15  bright colours, white           bold
//
// The background (bits 4-6): black is normal; any colour reverses, so that boxes and bars stand
// apart from what lies around them and the highlight bars, black, from their boxes. Bit 7 blinks.
CellLook MonochromeLook(std::uint8_t attr) {
  constexpr int kBlue = 1;
  constexpr int kDarkGrey = 8;
  const int foreground = attr & 0x0F;
  CellLook look;
  look.bold = foreground > kDarkGrey;
  look.dim = foreground == kDarkGrey;
  look.underline = (foreground & 7) == kBlue;
  look.reverse = (attr & 0x70) != 0;
  look.blink = (attr & 0x80) != 0;
  return look;
}

}  // namespace kit
