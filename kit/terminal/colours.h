// How a PC attribute is shown on a terminal: colours, or the looks of a monochrome screen.
#pragma once

#include <cstdint>

namespace kit {

// Colours are numbered as terminals number them (0 black, 1 red, 2 green, 3 yellow, 4 blue,
// 5 magenta, 6 cyan, 7 white; 8-15 the bright ones), which is the order of curses' COLOR_*.
struct CellLook {
  int foreground = 7;
  int background = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool dim = false;
  bool underline = false;
  friend bool operator==(const CellLook&, const CellLook&) = default;
};

// brightColours: the terminal has 16 colours; with 8 a bright foreground is bold instead.
CellLook ColourLook(std::uint8_t attr, bool brightColours);

// A monochrome screen, read as the monochrome adapter read a colour attribute (colours.cpp has the
// table): the foreground gives bold, dim or underline, a coloured background reverse video.
CellLook MonochromeLook(std::uint8_t attr);

}  // namespace kit
