/*
 * Holds the single KitState behind the kit and the helpers that save, restore and fill rectangles
 * of its screen. State() hands that object out, installing an unattended back end first when there
 * is none; InstallBackend starts it afresh with a screen sized by the new back end. SaveArea and
 * RestoreArea raise changedWhileBusy, and PresentWhileBusy lowers it once the screen has been
 * presented.
 */
#include "kit/kit_state.h"

#include <algorithm>
#include <stdexcept>

namespace kit {
namespace detail {

namespace {

constexpr auto kBusyFrameInterval =
    std::chrono::steady_clock::duration(std::chrono::seconds(1)) / 30;

// The state as it stands, with or without a back end. InstallBackend must use this and not
// State(), which would call InstallBackend again while the back end is still null.
KitState& InstalledState() {
  static KitState state;
  return state;
}

}  // namespace

KitState& State() {
  KitState& state = InstalledState();
  if (!state.backend) InstallBackend(MakeUnattendedBackend());
  return state;
}

void PresentWhileBusy() {
  KitState& state = State();
  if (!state.changedWhileBusy) return;
  const std::chrono::steady_clock::time_point now = state.backend->Now();
  // Returning here leaves changedWhileBusy set, so a change that comes too early is shown by a
  // later call: after a present at 0 ms, a call at 20 ms is skipped and one at 40 ms presents.
  if (state.lastBusyPresent && now - *state.lastBusyPresent < kBusyFrameInterval) return;
  state.backend->Present(*state.screen);
  state.lastBusyPresent = now;
  state.changedWhileBusy = false;
}

SavedArea SaveArea(int top, int left, int height, int width) {
  State().changedWhileBusy = true;
  const Screen& screen = *State().screen;
  SavedArea area;
  area.top = std::max(top, 1);
  area.left = std::max(left, 1);
  // The last row comes from the top as passed in, not the clipped one: top 0 and height 3 cover
  // rows 0 to 2, so rows 1 and 2 are kept and the height is 2. A rectangle wholly off the screen
  // gets size 0.
  area.height = std::max(0, std::min(top + height - 1, screen.rows) - area.top + 1);
  area.width = std::max(0, std::min(left + width - 1, kScreenColumns) - area.left + 1);
  area.cells.reserve(static_cast<std::size_t>(area.height) * area.width);
  for (int r = 0; r < area.height; ++r) {
    for (int c = 0; c < area.width; ++c)
      area.cells.push_back(screen.At(area.top + r, area.left + c));
  }
  return area;
}

void RestoreArea(const SavedArea& area) {
  State().changedWhileBusy = true;
  Screen& screen = *State().screen;
  // The cells lie row by row as SaveArea pushed them, already clipped, so one iterator walks them
  // without bounds checks.
  auto cell = area.cells.begin();
  for (int r = 0; r < area.height; ++r) {
    for (int c = 0; c < area.width; ++c) screen.At(area.top + r, area.left + c) = *cell++;
  }
}

void FillArea(int top, int left, int height, int width, Cell cell) {
  Screen& screen = *State().screen;
  const int firstRow = std::max(top, 1);
  const int lastRow = std::min(top + height - 1, screen.rows);
  const int firstCol = std::max(left, 1);
  const int lastCol = std::min(left + width - 1, kScreenColumns);
  for (int r = firstRow; r <= lastRow; ++r) {
    for (int c = firstCol; c <= lastCol; ++c) screen.At(r, c) = cell;
  }
}

// Swaps the two halves of the byte, so 0x1F becomes 0xF1.
int InvertedAttr(int attr) { return ((attr & 0x0F) << 4) | ((attr >> 4) & 0x0F); }

}  // namespace detail

void InstallBackend(std::unique_ptr<Backend> backend) {
  if (!backend) throw std::invalid_argument("InstallBackend needs a back end");
  detail::KitState& state = detail::InstalledState();
  // This destroys the old back end and screen and forgets saved windows, colours and any key held
  // in lookAhead. References taken earlier from CurrentBackend or CurrentScreen dangle from here
  // on.
  state = detail::KitState{};
  // The screen is fixed at start-up; a PC text screen has at least 25 rows.
  state.screen = std::make_unique<Screen>(std::max(backend->Rows(), 25));
  state.backend = std::move(backend);
}

Backend& CurrentBackend() { return *detail::State().backend; }
Screen& CurrentScreen() { return *detail::State().screen; }

}  // namespace kit
