// Paints the kit's screen on the curses screen: each byte as its glyph, each attribute in the
// terminal's colours or monochrome looks, only the cells that changed since the last time.
#pragma once

#include <array>
#include <cstdint>

#include "kit/backend.h"

namespace kit {

class TerminalPainter {
 public:
  // Call once curses is running. unicode: the locale's character set is UTF-8. colour: colours
  // are wanted; without enough of them the painter falls back to monochrome.
  TerminalPainter(int rows, bool unicode, bool colour);

  bool Colour() const { return colour_; }

  // Brings the terminal up to the screen and refreshes it once. While the terminal is smaller
  // than the screen it shows a notice instead, and repaints fully once it is large enough.
  void Show(const Screen& screen);
  // The terminal shows this screen already.
  bool Shows(const Screen& screen) const;
  // Shows the last screen again.
  void ShowAgain() { Show(shown_); }
  // The terminal's picture is lost (suspension, resize): the next Show draws every cell.
  void PictureLost() {
    pictureLost_ = true;
    noticeShown_ = false;
  }

 private:
  void SetUpColours();
  void SetUpGlyphs(bool unicode);
  void ShowNotice();
  void DrawCell(int row, int col, const Cell& cell, bool pointer);
  void PlaceCursor(const Screen& screen, bool force);

  bool colour_;
  std::array<wchar_t, 256> wideGlyphs_{};     // 0: the byte is drawn from narrowGlyphs_
  std::array<unsigned, 256> narrowGlyphs_{};  // curses characters, line drawing included
  std::array<unsigned, 256> looks_{};         // curses attributes and colour pair of each attribute
  std::array<short, 256> pairs_{};
  Screen shown_;
  bool pictureLost_ = true;
  bool noticeShown_ = false;
};

}  // namespace kit
