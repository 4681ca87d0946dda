// The kit's own state, shared by its files and by nothing above the kit.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "kit/backend.h"

namespace kit::detail {

// A rectangle of the screen as it was before a window covered it.
struct SavedArea {
  int top = 1;
  int left = 1;
  int height = 0;
  int width = 0;
  std::vector<Cell> cells;
};

struct ProgressState {
  bool open = false;
  int filledCells = 0;
};

struct KitState {
  std::unique_ptr<Backend> backend;
  std::unique_ptr<Screen> screen;
  std::vector<SavedArea> windows;  // the newest last
  std::optional<int> lookAhead;    // a key KeyWaiting found and GetKey has not yet taken
  int foreground = 7;
  int background = 0;
  ProgressState progress;
  // Changes the terminal has not been shown by PresentWhileBusy: the progress box, and the
  // boxes and bars that open and close over it.
  bool changedWhileBusy = false;
  std::optional<std::chrono::steady_clock::time_point> lastBusyPresent;
};

// Installs an unattended back end when none has been installed yet.
KitState& State();

// While the program works instead of waiting, brings the terminal up to the screen when it has
// changed, as often as a screen can be followed (30 times a second by the back end's clock).
void PresentWhileBusy();

// A box or bar opens or closes: each counts as a change for PresentWhileBusy.
SavedArea SaveArea(int top, int left, int height, int width);
void RestoreArea(const SavedArea& area);

// The cells of a box, clipped to the screen.
void FillArea(int top, int left, int height, int width, Cell cell);

// The attribute with foreground and background swapped, as the mouse pointer shows a cell.
int InvertedAttr(int attr);

}  // namespace kit::detail
