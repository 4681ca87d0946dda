// What sits under the kit: the screen as cells, and the back end that shows it and brings in
// keys, mouse and time. One back end is installed per process, chosen once at start-up.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kit {

inline constexpr int kScreenColumns = 80;
// The PC clock's rate, in which WaitTicks counts.
inline constexpr double kTicksPerSecond = 18.2;
inline constexpr double TicksAsMilliseconds(double ticks) {
  return ticks * 1000.0 / kTicksPerSecond;
}

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 7;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// The program's screen, as video memory held it: rows of 80 cells, the cursor and the mouse
// pointer (drawn by the back end as an inverted cell).
struct Screen {
  explicit Screen(int rowCount) : rows(rowCount), cells(rowCount * kScreenColumns) {}
  Cell& At(int row, int col) { return cells[(row - 1) * kScreenColumns + (col - 1)]; }
  const Cell& At(int row, int col) const { return cells[(row - 1) * kScreenColumns + (col - 1)]; }
  bool Contains(int row, int col) const {
    return row >= 1 && row <= rows && col >= 1 && col <= kScreenColumns;
  }

  // A terminal tells where its mouse is only with an event, so the pointer is drawn only once
  // one has placed it, and while the program shows it.
  bool PointerDrawnAt(int row, int col) const {
    return pointerVisible && pointerPlaced && pointerRow == row && pointerCol == col;
  }

  int rows;
  std::vector<Cell> cells;
  int cursorRow = 1;
  int cursorCol = 1;
  bool cursorVisible = false;
  bool pointerVisible = false;  // MouseShow, MouseHide
  bool pointerPlaced = false;   // a mouse event has arrived
  int pointerRow = 1;
  int pointerCol = 1;
};

struct MouseSample {
  bool left = false;
  bool right = false;
  int x = 0;  // eighths of a cell
  int y = 0;
  bool reported = false;  // an event has come from the mouse: the position is the user's
};

class Backend {
 public:
  virtual ~Backend() = default;

  virtual int Rows() const = 0;
  virtual bool ColourDisplay() const = 0;
  virtual bool MousePresent() const = 0;

  // Brings the visible screen up to date; called when the program waits, and while it works
  // only at a pace the kit sets by Now, never per operation.
  virtual void Present(const Screen& screen) = 0;
  // A monotonic clock: the real one on a terminal, the virtual one of the pauses headless.
  virtual std::chrono::steady_clock::time_point Now() const = 0;
  // The next key, waiting at most timeoutMs for it (0: only what is already there).
  virtual std::optional<int> ReadKey(int timeoutMs) = 0;
  // Drops the keys already typed.
  virtual void DiscardKeys() = 0;
  virtual MouseSample ReadMouse() = 0;
  virtual void MoveMouse(int x, int y) = 0;

  virtual void WaitTicks(int ticks) = 0;
  virtual void WaitMilliseconds(int milliseconds) = 0;
  virtual void Beep() = 0;
};

// Installs the back end and a fresh screen of its rows (at least 25); the kit owns it from then
// on and starts afresh: no open windows, no key held back. Until one is installed the kit runs
// on the unattended back end.
void InstallBackend(std::unique_ptr<Backend> backend);
Backend& CurrentBackend();
Screen& CurrentScreen();

// A back end with nobody in front of it: an unseen screen, no mouse, pauses that take no time,
// and every wait for a key answered at once as a press of Enter would be.
std::unique_ptr<Backend> MakeUnattendedBackend();

}  // namespace kit
