/*
 * Turns the kit's cells into curses calls through tables that the constructor fills once, with an
 * entry for each of the 256 character bytes and 256 attributes, so drawing a cell needs just
 * lookups. Show compares the new screen with the copy in shown_, draws the cells that differ, then
 * places the cursor and refreshes. pictureLost_ overrides that comparison when the terminal can no
 * longer be assumed to match the copy. The setup reads COLORS, terminfo and the line-drawing map,
 * so curses has to be running before a painter is built.
 */
#include "kit/terminal/terminal_painter.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "kit/terminal/colours.h"
#include "kit/terminal/glyphs.h"

namespace kit {
namespace {

// The header keeps curses characters and attributes in arrays of unsigned, so that it need not
// include curses.h; this holds only while the sizes agree.
static_assert(sizeof(chtype) == sizeof(unsigned));
static_assert(COLOR_BLACK == 0 && COLOR_RED == 1 && COLOR_GREEN == 2 && COLOR_YELLOW == 3 &&
                  COLOR_BLUE == 4 && COLOR_MAGENTA == 5 && COLOR_CYAN == 6 && COLOR_WHITE == 7,
              "colour looks are numbered as curses numbers its colours");

constexpr int kMinimumRows = 25;

// Pair 0 is curses' default pair and cannot be defined; it is told to be white on black and
// takes that combination, which is the commonest, while black on black takes its number.
int PairOf(int foreground, int background, int coloursPerPair) {
  // With 8 colours per pair, yellow (3) on blue (4) is 4 * 8 + 3 = 35. White on black comes to 7
  // and is swapped to 0, black on black the other way round.
  const int pair = background * coloursPerPair + foreground;
  constexpr int kWhiteOnBlack = COLOR_WHITE;
  if (pair == kWhiteOnBlack) return 0;
  if (pair == 0) return kWhiteOnBlack;
  return pair;
}

bool HasCapability(const char* name) {
  // tigetstr has two ways to say no: null for a capability that is absent, and -1 as a pointer for
  // a name that is not a string capability.
  const char* value = tigetstr(name);
  return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

}  // namespace

TerminalPainter::TerminalPainter(int rows, bool unicode, bool colour)
    : colour_(colour), shown_(rows) {
  SetUpColours();
  SetUpGlyphs(unicode);
}

void TerminalPainter::SetUpColours() {
  bool bright = false;
  if (colour_) {
    start_color();
    // COLORS and COLOR_PAIRS are set by start_color, so they are read after it. Bright foregrounds
    // need 16 * 8 = 128 pairs, the plain set 8 * 8 = 64; with fewer, colour_ turns false and the
    // monochrome looks are used.
    bright = COLORS >= 16 && COLOR_PAIRS >= 8 * 16;
    colour_ = COLORS >= 8 && COLOR_PAIRS >= 8 * 8;
  }
  if (colour_) {
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    const int coloursPerPair = bright ? 16 : 8;
    for (int foreground = 0; foreground < coloursPerPair; ++foreground) {
      for (int background = 0; background < 8; ++background) {
        const int pair = PairOf(foreground, background, coloursPerPair);
        if (pair != 0)
          init_pair(static_cast<short>(pair), static_cast<short>(foreground),
                    static_cast<short>(background));
      }
    }
  }
  for (int attr = 0; attr < 256; ++attr) {
    const CellLook look = colour_ ? ColourLook(static_cast<std::uint8_t>(attr), bright)
                                  : MonochromeLook(static_cast<std::uint8_t>(attr));
    attr_t curses = A_NORMAL;
    if (look.bold) curses |= A_BOLD;
    if (look.blink) curses |= A_BLINK;
    if (look.reverse) curses |= A_REVERSE;
    if (look.dim) curses |= A_DIM;
    if (look.underline) curses |= A_UNDERLINE;
    looks_[attr] = curses;
    // The pair is kept apart from the attributes because setcchar takes it as a separate argument,
    // while mvaddch needs it merged in through COLOR_PAIR.
    pairs_[attr] =
        colour_ ? static_cast<short>(PairOf(look.foreground, look.background, bright ? 16 : 8)) : 0;
  }
}

void TerminalPainter::SetUpGlyphs(bool unicode) {
  const bool lineDrawing = HasCapability("acsc");
  for (int ch = 0; ch < 256; ++ch) {
    const auto byte = static_cast<std::uint8_t>(ch);
    const auto glyph = static_cast<wchar_t>(Cp437ToCodepoint(byte));
    // A glyph that the terminal's font would not give one cell takes its look-alike.
    if (unicode && glyph >= 32 && wcwidth(glyph) == 1) {
      wideGlyphs_[ch] = glyph;
      continue;
    }
    // wideGlyphs_ stays 0 for this byte, which is how DrawCell knows to use the narrow table.
    const FallbackGlyph fallback = AsciiFallback(byte);
    // Going through unsigned char keeps a negative char from spreading its sign into the attribute
    // bits of the chtype.
    narrowGlyphs_[ch] = lineDrawing && fallback.lineDrawing != 0
                            ? NCURSES_ACS(fallback.lineDrawing)
                            : static_cast<chtype>(static_cast<unsigned char>(fallback.ascii));
  }
}

void TerminalPainter::Show(const Screen& screen) {
  // A screen of fewer than 25 rows still asks for 25 lines, the same figure that the notice names.
  const bool fits = LINES >= std::max(screen.rows, kMinimumRows) && COLS >= kScreenColumns;
  if (!fits) {
    // The screen is kept although it is not drawn, so that ShowAgain and the size in the notice go
    // by the latest one.
    shown_ = screen;
    pictureLost_ = true;  // the screen has to come back whole
    if (!noticeShown_) ShowNotice();
    return;
  }
  noticeShown_ = false;
  // With another row count the old copy cannot be compared cell by cell, so whole is tested first
  // below and shown_ is then not read.
  const bool whole = pictureLost_ || shown_.rows != screen.rows;
  if (whole) {
    erase();
    // erase clears only curses' own window; clearok makes the next refresh repaint the terminal
    // itself instead of relying on what curses remembers of it.
    clearok(curscr, TRUE);
  }
  for (int row = 1; row <= screen.rows; ++row) {
    for (int col = 1; col <= kScreenColumns; ++col) {
      // The pointer is laid over the cells, not stored in them, so its move from one cell to
      // another has to redraw both even though neither cell changed.
      const bool pointer = screen.PointerDrawnAt(row, col);
      const bool pointerWas = !whole && shown_.PointerDrawnAt(row, col);
      const Cell& cell = screen.At(row, col);
      if (whole || pointer != pointerWas || cell != shown_.At(row, col)) {
        DrawCell(row, col, cell, pointer);
      }
    }
  }
  // Drawing moves the curses cursor, so it is placed after the last cell and just before refresh.
  PlaceCursor(screen, whole);
  shown_ = screen;
  pictureLost_ = false;
  refresh();
}

bool TerminalPainter::Shows(const Screen& screen) const {
  static_assert(sizeof(Cell) == 2, "cells compare as bytes");
  return !pictureLost_ && screen.rows == shown_.rows &&
         std::memcmp(screen.cells.data(), shown_.cells.data(),
                     screen.cells.size() * sizeof(Cell)) == 0 &&
         screen.cursorVisible == shown_.cursorVisible && screen.cursorRow == shown_.cursorRow &&
         screen.cursorCol == shown_.cursorCol && screen.pointerVisible == shown_.pointerVisible &&
         screen.pointerPlaced == shown_.pointerPlaced && screen.pointerRow == shown_.pointerRow &&
         screen.pointerCol == shown_.pointerCol;
}

void TerminalPainter::ShowNotice() {
  const std::string notice = "Please enlarge the window to at least 80 x " +
                             std::to_string(std::max(shown_.rows, kMinimumRows));
  erase();
  clearok(curscr, TRUE);
  curs_set(0);
  // The notice is 45 characters for 25 rows: in 60 columns it starts at column 7, in 30 it is cut
  // to 30 and starts at 0.
  const int width = std::min(static_cast<int>(notice.size()), COLS);
  mvaddnstr(LINES / 2, std::max((COLS - width) / 2, 0), notice.c_str(), width);
  noticeShown_ = true;
  refresh();
}

void TerminalPainter::DrawCell(int row, int col, const Cell& cell, bool pointer) {
  attr_t attrs = looks_[cell.attr];
  // Toggling, not setting, keeps the pointer visible on a cell whose look is already reversed.
  if (pointer) attrs ^= A_REVERSE;
  const short pair = pairs_[cell.attr];
  if (wideGlyphs_[cell.ch] != 0) {
    const wchar_t text[2] = {wideGlyphs_[cell.ch], L'\0'};
    cchar_t character;
    setcchar(&character, text, attrs, pair, nullptr);
    mvadd_wch(row - 1, col - 1, &character);
  } else {
    mvaddch(row - 1, col - 1, narrowGlyphs_[cell.ch] | attrs | COLOR_PAIR(pair));
  }
}

void TerminalPainter::PlaceCursor(const Screen& screen, bool force) {
  const bool visible = screen.cursorVisible && screen.Contains(screen.cursorRow, screen.cursorCol);
  // After a suspension the terminal's cursor may differ from what curses remembers.
  if (force) curs_set(visible ? 0 : 1);
  curs_set(visible ? 1 : 0);
  // While the cursor is hidden, refresh may leave it wherever the last output ended, which saves
  // moving it back.
  leaveok(stdscr, visible ? FALSE : TRUE);
  if (visible) move(screen.cursorRow - 1, screen.cursorCol - 1);
}

}  // namespace kit
