/*
 * Draws framed boxes with shadows and keeps the screen beneath them on a stack in the kit's shared
 * state. OpenWindow saves the area that the box and its shadow will cover before it draws
 * anything, and CloseWindow puts the latest saved area back. Windows therefore have to be closed
 * in the reverse order of opening, one close for each open.
 */
#include <algorithm>
#include <array>

#include "kit/kit.h"
#include "kit/kit_state.h"

namespace kit {
namespace {

struct FrameChars {
  std::uint8_t topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
};

// Frames 1-4; 5-8 are the same lines with tees for the top corners, to hang from a bar above.
constexpr std::array<FrameChars, 4> kFrames{{
    {218, 196, 191, 179, 192, 217},
    {201, 205, 187, 186, 200, 188},
    {213, 205, 184, 179, 212, 190},
    {214, 196, 183, 186, 211, 189},
}};
constexpr std::array<std::uint8_t, 4> kTopTees{194, 203, 209, 210};

constexpr std::uint8_t kDimmedAttr = 8;
constexpr int kShadowWidth = 2;
constexpr int kOpeningSteps = 6;
constexpr int kDefaultStepMs = 20;

// Shadows 1 and 3 fall to the left, 2 and 4 to the right; 1 and 2 blank the cells beneath, 3 and 4
// keep their characters and change the colour.
bool ShadowOnLeft(int shadow) { return shadow == 1 || shadow == 3; }
bool ShadowDimmed(int shadow) { return shadow == 3 || shadow == 4; }

void DrawBox(int row, int col, int height, int width, int attr, int frame) {
  const auto colour = static_cast<std::uint8_t>(attr);
  detail::FillArea(row, col, height, width, Cell{' ', colour});
  // Without a valid frame, or with no room for two edges, the box stays a plain filled area.
  if (frame < 1 || frame > 8 || height < 2 || width < 2) return;
  // Frame 6 takes the lines of kFrames[1] and, for both top corners, the tee kTopTees[1], 203.
  FrameChars chars = kFrames[(frame - 1) % 4];
  if (frame > 4) chars.topLeft = chars.topRight = kTopTees[frame - 5];
  const int bottom = row + height - 1;
  const int right = col + width - 1;
  detail::FillArea(row, col + 1, 1, width - 2, Cell{chars.horizontal, colour});
  detail::FillArea(bottom, col + 1, 1, width - 2, Cell{chars.horizontal, colour});
  detail::FillArea(row + 1, col, height - 2, 1, Cell{chars.vertical, colour});
  detail::FillArea(row + 1, right, height - 2, 1, Cell{chars.vertical, colour});
  detail::FillArea(row, col, 1, 1, Cell{chars.topLeft, colour});
  detail::FillArea(row, right, 1, 1, Cell{chars.topRight, colour});
  detail::FillArea(bottom, col, 1, 1, Cell{chars.bottomLeft, colour});
  detail::FillArea(bottom, right, 1, 1, Cell{chars.bottomRight, colour});
}

void ShadeArea(int top, int left, int height, int width, bool dimmed) {
  if (!dimmed) {
    detail::FillArea(top, left, height, width, Cell{' ', 0});
    return;
  }
  RecolourArea(top, left, height, width, kDimmedAttr);
}

// As on a PC, the shadow falls one row down: two columns beside the box and one row below it.
void DrawShadow(int row, int col, int height, int width, int shadow) {
  if (shadow < 1 || shadow > 4) return;
  const bool dimmed = ShadowDimmed(shadow);
  // For a box at row 5, column 10, 4 high and 20 wide, a right shadow covers columns 30-31 of rows
  // 6-8 and columns 12-31 of row 9.
  const int sideCol = ShadowOnLeft(shadow) ? col - kShadowWidth : col + width;
  const int belowCol = ShadowOnLeft(shadow) ? col - kShadowWidth : col + kShadowWidth;
  ShadeArea(row + 1, sideCol, height - 1, kShadowWidth, dimmed);
  ShadeArea(row + height, belowCol, 1, width, dimmed);
}

void GrowBox(int row, int col, int height, int width, int attr, int frame, int stepMs) {
  // Draws five growing boxes and leaves the full size to OpenWindow. Each is centred and covers
  // the one before, so nothing has to be erased between steps. A height of 3 gives 3 * 1 / 6 = 0
  // at first, which is raised to 1.
  for (int step = 1; step < kOpeningSteps; ++step) {
    const int stepHeight = std::max(1, height * step / kOpeningSteps);
    const int stepWidth = std::max(1, width * step / kOpeningSteps);
    DrawBox(row + (height - stepHeight) / 2, col + (width - stepWidth) / 2, stepHeight, stepWidth,
            attr, frame);
    WaitMilliseconds(stepMs);
  }
}

}  // namespace

void OpenWindow(int row, int col, int height, int width, int attr, int frame, int shadow,
                int delay) {
  height = std::max(height, 0);
  width = std::max(width, 0);
  const bool shaded = shadow >= 1 && shadow <= 4 && height > 0 && width > 0;
  // The saved area must include the shadow, or closing would leave it behind: a left shadow on a
  // box at column 10, 20 wide, saves 22 columns from column 8.
  const int savedLeft = shaded && ShadowOnLeft(shadow) ? col - kShadowWidth : col;
  const int savedWidth = shaded ? width + kShadowWidth : width;
  const int savedHeight = shaded ? height + 1 : height;
  detail::State().windows.push_back(detail::SaveArea(row, savedLeft, savedHeight, savedWidth));
  // An empty window has been pushed all the same, so its CloseWindow does not take away the window
  // below it.
  if (height == 0 || width == 0) return;
  if (delay != 0) GrowBox(row, col, height, width, attr, frame, delay < 0 ? kDefaultStepMs : delay);
  DrawBox(row, col, height, width, attr, frame);
  if (shaded) DrawShadow(row, col, height, width, shadow);
}

// The argument is ignored; with no window open the call does nothing.
void CloseWindow(int) {
  std::vector<detail::SavedArea>& windows = detail::State().windows;
  if (windows.empty()) return;
  detail::RestoreArea(windows.back());
  windows.pop_back();
}

}  // namespace kit
