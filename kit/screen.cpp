/*
 * Draws, recolours and scrolls text in the kit's screen buffer and moves its text cursor. Rows and
 * columns count from 1, and drawing here changes only the buffer, which the back end shows when it
 * is next presented. FastPrint, RecolourArea and ScrollArea take an attribute from the caller and
 * clip to the screen, while ClearScreen and PrintAtCursor use the colours last given to
 * SetColours.
 */
#include <algorithm>

#include "kit/kit.h"
#include "kit/kit_state.h"

namespace kit {
namespace {

Screen& TheScreen() { return *detail::State().screen; }

int CurrentColours() {
  const detail::KitState& state = detail::State();
  return MakeAttr(state.foreground, state.background);
}

void CopyRow(Screen& screen, int from, int to, int left, int right) {
  // The end is the address after the right-hand cell, because asking At for column right + 1 could
  // go past the screen's edge.
  std::copy(&screen.At(from, left), &screen.At(from, right) + 1, &screen.At(to, left));
}

}  // namespace

int MakeAttr(int fg, int bg) {
  // Bit 4 of the foreground asks for blinking and moves to bit 7: MakeAttr(16 + 4, 7) is 128 + 112
  // + 4 = 244.
  const int blink = (fg & 16) != 0 ? 128 : 0;
  return (((bg & 15) << 4) | blink | (fg & 15)) & 0xFF;
}

void FastPrint(int row, int col, std::string_view text, int attr) {
  Screen& screen = TheScreen();
  if (row < 1 || row > screen.rows) return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const long long column = col + static_cast<long long>(i);
    // Text starting left of the screen loses only its hidden part: "abcd" at column -1 shows "cd"
    // from column 1.
    if (column < 1) continue;
    if (column > kScreenColumns) break;
    Cell& cell = screen.At(row, static_cast<int>(column));
    cell.ch = static_cast<std::uint8_t>(text[i]);
    // A negative attribute changes the characters and keeps the colours already there.
    if (attr >= 0) cell.attr = static_cast<std::uint8_t>(attr);
  }
}

void RecolourArea(int row, int col, int height, int width, int attr) {
  Screen& screen = TheScreen();
  const int lastRow = std::min(row + height - 1, screen.rows);
  const int lastCol = std::min(col + width - 1, kScreenColumns);
  for (int r = std::max(row, 1); r <= lastRow; ++r) {
    for (int c = std::max(col, 1); c <= lastCol; ++c) {
      screen.At(r, c).attr = static_cast<std::uint8_t>(attr);
    }
  }
}

void ScrollArea(int dir, int top, int left, int bottom, int right, int lines, int attr) {
  Screen& screen = TheScreen();
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, screen.rows);
  right = std::min(right, kScreenColumns);
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  // Zero, a negative count or more lines than the area has blanks the whole area.
  if (lines <= 0 || lines > height) lines = height;
  if (dir == 0) {
    // Goes from the top down so that each row is read before it is overwritten. With rows 1 to 5
    // and 2 lines, rows 3, 4 and 5 move to 1, 2 and 3, and rows 4 and 5 are blanked.
    for (int r = top; r + lines <= bottom; ++r) CopyRow(screen, r + lines, r, left, right);
    detail::FillArea(bottom - lines + 1, left, lines, right - left + 1,
                     Cell{' ', static_cast<std::uint8_t>(attr)});
  } else {
    // Moving down needs the opposite order, from the bottom up, for the same reason.
    for (int r = bottom; r - lines >= top; --r) CopyRow(screen, r - lines, r, left, right);
    detail::FillArea(top, left, lines, right - left + 1,
                     Cell{' ', static_cast<std::uint8_t>(attr)});
  }
}

int VideoAdapter() { return detail::State().backend->ColourDisplay() ? 8 : 0x8001; }

int ScreenRows() { return TheScreen().rows; }

void ClearScreen() {
  Screen& screen = TheScreen();
  std::fill(screen.cells.begin(), screen.cells.end(),
            Cell{' ', static_cast<std::uint8_t>(CurrentColours())});
  screen.cursorRow = 1;
  screen.cursorCol = 1;
}

void SetColours(int fg, int bg) {
  detail::KitState& state = detail::State();
  state.foreground = fg;
  state.background = bg;
}

void Locate(int row, int col) {
  Screen& screen = TheScreen();
  // PrintAtCursor writes at the cursor without a check, so the cursor must stay on the screen.
  screen.cursorRow = std::clamp(row, 1, screen.rows);
  screen.cursorCol = std::clamp(col, 1, kScreenColumns);
}

int CursorRow() { return TheScreen().cursorRow; }
int CursorColumn() { return TheScreen().cursorCol; }
void ShowCursor(bool visible) { TheScreen().cursorVisible = visible; }

void PrintAtCursor(std::string_view text) {
  Screen& screen = TheScreen();
  const auto attr = static_cast<std::uint8_t>(CurrentColours());
  for (char ch : text) {
    screen.At(screen.cursorRow, screen.cursorCol) = Cell{static_cast<std::uint8_t>(ch), attr};
    // The cursor wraps as soon as the last column is filled, so a character in the bottom right
    // corner scrolls the screen at once.
    if (++screen.cursorCol <= kScreenColumns) continue;
    // As BASIC's PRINT does: on to the next line, scrolling at the bottom.
    screen.cursorCol = 1;
    if (screen.cursorRow < screen.rows) {
      ++screen.cursorRow;
    } else {
      ScrollArea(0, 1, 1, screen.rows, kScreenColumns, 1, attr);
    }
  }
}

void Beep() { detail::State().backend->Beep(); }

std::uint8_t ScreenChar(int row, int col) {
  const Screen& screen = TheScreen();
  // A position off the screen reads as a default Cell.
  return screen.Contains(row, col) ? screen.At(row, col).ch : Cell{}.ch;
}

int ScreenAttr(int row, int col) {
  const Screen& screen = TheScreen();
  return screen.Contains(row, col) ? screen.At(row, col).attr : Cell{}.attr;
}

}  // namespace kit
