/*
 * Draws boxes with line characters and works out colour and mode settings from an adapter word. A
 * box is printed row by row in one attribute and its lit edges are recoloured afterwards, since
 * printing would wipe them out. The adapter decoding is shared by the plain detection and by the
 * monitor check, which adds up to two questions to the user.
 */
#include "ui/frames.h"

#include <string>

#include "kit/kit.h"

namespace ui {

namespace {

struct LineKind {
  unsigned char topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
};

LineKind LineKindOf(int kind) {
  switch (kind) {
    case 1:
      return {218, 196, 191, 179, 192, 217};
    case 2:
      return {201, 205, 187, 186, 200, 188};
    case 3:
      return {214, 196, 183, 186, 211, 189};
    case 4:
      return {213, 205, 184, 179, 212, 190};
    default:
      return {' ', ' ', ' ', ' ', ' ', ' '};
  }
}

// width must be at least 1, since front and back of an empty string are undefined; DrawFrame lets
// through only widths above 2.
std::string Line(unsigned char left, unsigned char fill, unsigned char right, int width) {
  std::string line(static_cast<std::size_t>(width), static_cast<char>(fill));
  line.front() = static_cast<char>(left);
  line.back() = static_cast<char>(right);
  return line;
}

// Black on light grey lights up to bright white; any other colour to its light foreground.
int LitAttr(int attr) { return attr == 112 ? (attr | 0x0F) : (attr | 0x07); }

// Look 1 lights top and left, 2 bottom and right, 3 top and right, 4 bottom and left. Looks 1 and
// 2 split the corners between them, as do 3 and 4, so each pair covers the frame once.
void LightEdges(int row, int col, int height, int width, int look, int attr) {
  const int lit = LitAttr(attr);
  const int bottom = row + height - 1;
  const int right = col + width - 1;
  const int middleRows = height - 2;
  switch (look) {
    case 1:
      kit::RecolourArea(row, col, 1, width - 1, lit);
      kit::RecolourArea(row + 1, col, middleRows, 1, lit);
      kit::RecolourArea(bottom, col, 1, 1, lit);
      break;
    case 2:
      kit::RecolourArea(row, right, 1, 1, lit);
      kit::RecolourArea(row + 1, right, middleRows, 1, lit);
      kit::RecolourArea(bottom, col + 1, 1, width - 1, lit);
      break;
    case 3:
      kit::RecolourArea(row, col + 1, 1, width - 1, lit);
      kit::RecolourArea(row + 1, right, middleRows, 1, lit);
      kit::RecolourArea(bottom, right, 1, 1, lit);
      break;
    case 4:
      kit::RecolourArea(row, col, 1, 1, lit);
      kit::RecolourArea(row + 1, col, middleRows, 1, lit);
      kit::RecolourArea(bottom, col, 1, width - 1, lit);
      break;
    default:
      break;
  }
}

}  // namespace

void DrawFrame(int row, int col, int height, int width, int style, int attr) {
  if (width <= 2 || height <= 1) return;
  // Style 5 gives kind 1 with look 1, and style 9 gives kind 1 with look 2.
  const LineKind kind = LineKindOf((style - 1) % 4 + 1);
  kit::FastPrint(row, col, Line(kind.topLeft, kind.horizontal, kind.topRight, width), attr);
  const std::string middle = Line(kind.vertical, ' ', kind.vertical, width);
  for (int r = row + 1; r <= row + height - 2; ++r) kit::FastPrint(r, col, middle, attr);
  kit::FastPrint(row + height - 1, col,
                 Line(kind.bottomLeft, kind.horizontal, kind.bottomRight, width), attr);
  LightEdges(row, col, height, width, (style - 1) / 4, attr);
}

void DisplayFromAdapter(int adapterWord, int& colour, int& mode) {
  const int high = adapterWord / 256;
  const int low = adapterWord % 256;
  // A word of 6 has high byte 0 and gives colour -1, mode 9; 128 * 256 + 6 gives colour 0, mode
  // 10.
  colour = high > 127 ? 0 : -1;
  if (low == 1) {
    mode = 0;
  } else if (low == 2) {
    mode = 2;
  } else if (low >= 3 && low <= 5) {
    mode = 3;
    colour = 0;
  } else if (low == 6) {
    mode = colour == -1 ? 9 : 10;
  } else if (low >= 7 && low <= 9) {
    mode = 13;
  }
}

void DetectDisplay(int& colour, int& mode) {
  DisplayFromAdapter(kit::VideoAdapter(), colour, mode);
}

void CheckMonitorForAdapter(int adapterWord, int& colourDisplay) {
  int mode = 0;
  DisplayFromAdapter(adapterWord, colourDisplay, mode);
  // Only colour -1 with mode 0 or 2 leads to the questions; mode starts at 0 because an adapter
  // not known leaves it untouched.
  if (mode > 2 || colourDisplay != -1) return;
  if (kit::YesNoBox(1, 12, "CGA ADAPTER FOUND - Color Monitor? ", 0, 0) == 0) {
    colourDisplay = 0;
    return;
  }
  // A first Yes is asked again, and one No is enough to make it 0.
  if (kit::YesNoBox(1, 12, "Please Verify Color Monitor ?", 0, 0) == 0) colourDisplay = 0;
}

void CheckMonitor(int& colourDisplay) {
  CheckMonitorForAdapter(kit::VideoAdapter(), colourDisplay);
}

}  // namespace ui
