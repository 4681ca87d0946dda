// Drives the terminal back end on its own for the end-to-end tests: a screen of frames, every
// code page 437 glyph and a few colours, then an echo of keys and mouse until F10. Each key and
// each change of the mouse is written to the report file named on the command line, a line each.
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/terminal/key_decoder.h"
#include "kit/terminal/terminal_backend.h"

namespace {

// Each byte of the text is one code page 437 cell, not UTF-8. Writing stops at the first cell off
// the screen; nothing wraps to the next row.
void Put(kit::Screen& screen, int row, int col, std::string_view text, int attr) {
  for (const char c : text) {
    if (!screen.Contains(row, col)) return;
    screen.At(row, col++) = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(attr)};
  }
}

// The text is padded or cut to exactly width cells, so a short line wipes out what a longer one
// left behind.
void PutLine(kit::Screen& screen, int row, int col, std::string_view text, int attr, int width) {
  std::string padded(text);
  padded.resize(static_cast<std::size_t>(width), ' ');
  Put(screen, row, col, padded, attr);
}

// A double frame with a title row, rows 2-5, columns 1-40, white on magenta.
void DrawFrame(kit::Screen& screen) {
  // The high half of the attribute is the background and the low half the foreground: 5 is
  // magenta, F bright white.
  constexpr int kAttr = 0x5F;
  // 38 cells and a corner at each end fill columns 1 to 40.
  const std::string across(38, '\xCD');
  Put(screen, 2, 1, "\xC9" + across + "\xBB", kAttr);
  for (int row = 3; row <= 4; ++row)
    Put(screen, row, 1, "\xBA" + std::string(38, ' ') + "\xBA", kAttr);
  Put(screen, 5, 1, "\xC8" + across + "\xBC", kAttr);
  // A single frame with tees, rows 6-8, columns 1-20.
  Put(screen, 6, 1, "\xDA" + std::string(18, '\xC4') + "\xBF", 0x07);
  // 0xC3 and 0xB4 are the tees that join the middle line to the left and right sides.
  Put(screen, 7, 1, "\xC3" + std::string(18, '\xC4') + "\xB4", 0x07);
  Put(screen, 8, 1, "\xC0" + std::string(18, '\xC4') + "\xD9", 0x07);
}

void DrawScreen(kit::Screen& screen) {
  Put(screen, 1, 1, "Terminal probe", 0x0E);
  DrawFrame(screen);
  for (int ch = 0; ch < 256; ++ch) {
    // 32 glyphs to a row fill rows 10 to 17. Glyph 201, for example, lands on row 10 + 201 / 32 =
    // 16, column 1 + 201 % 32 = 10.
    screen.At(10 + ch / 32, 1 + ch % 32) = {static_cast<std::uint8_t>(ch), 0x07};
  }
  Put(screen, 19, 1, "YELLOW-ON-BLUE", 0x1E);
  Put(screen, 19, 16, "BLACK-ON-GREY", 0x70);
  // 0x8E is yellow, 0x0E, with the top bit set, which stands for blinking.
  Put(screen, 19, 30, "BLINKING", 0x8E);
  Put(screen, 19, 39, "RED-ON-BLACK", 0x04);
  Put(screen, 19, 52, "DARK-GREY", 0x08);
  Put(screen, 19, 62, "BLUE", 0x01);
  Put(screen, screen.rows, 1, "F10 ends", 0x07);
  screen.cursorVisible = true;
  screen.cursorRow = screen.rows;
  screen.cursorCol = 10;
}

// Row 3 is inside the double frame: 38 cells from column 2 end at column 39 and leave both sides
// standing.
void ShowKey(kit::Screen& screen, int key, int count) {
  PutLine(screen, 3, 2,
          " Key " + std::to_string(count) + ": " + std::to_string(key) + " " + kit::KeyName(key),
          0x5F, 38);
}

// Shows the buttons as -1 for pressed and 0 for released, the form the report uses too.
void ShowMouse(kit::Screen& screen, const kit::MouseSample& mouse) {
  PutLine(screen, 4, 2,
          " Mouse: " + std::to_string(mouse.left ? -1 : 0) + " " +
              std::to_string(mouse.right ? -1 : 0) + " " + std::to_string(mouse.x) + " " +
              std::to_string(mouse.y),
          0x5F, 38);
  screen.pointerVisible = true;
  screen.pointerPlaced = true;
  // Mouse positions count 8 units to a cell from 0, cells count from 1: x = 72 is column 10 and y
  // = 32 is row 5.
  screen.pointerRow = mouse.y / 8 + 1;
  screen.pointerCol = mouse.x / 8 + 1;
}

// The buttons count as well as the position, so a press or release on the spot is reported too.
bool Moved(const kit::MouseSample& a, const kit::MouseSample& b) {
  return a.left != b.left || a.right != b.right || a.x != b.x || a.y != b.y;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: terminal_probe REPORT-FILE\n";
    return 2;
  }
  std::ofstream report(argv[1]);
  std::string error;
  std::unique_ptr<kit::Backend> backend = kit::MakeTerminalBackend(error);
  if (!backend) {
    std::cerr << "terminal_probe: " << error << "\n";
    return 2;
  }
  std::cerr << "terminal_probe: this line was held while the screen was up\n";
  // Each report line ends with endl, which flushes it, so another process can read the report
  // while the probe still runs.
  report << "pid " << getpid() << std::endl;
  report << "rows " << backend->Rows() << " colour " << backend->ColourDisplay() << " mouse "
         << backend->MousePresent() << std::endl;
  kit::Screen screen(backend->Rows());
  DrawScreen(screen);
  // The starting state to compare with: only changes from here on are reported.
  kit::MouseSample mouse = backend->ReadMouse();
  for (int count = 1;; ++count) {
    // What a pass draws reaches the terminal at the start of the next one. The echo of F10 is
    // therefore never presented, though its report line is written.
    backend->Present(screen);
    const std::optional<int> key = backend->ReadKey(60000);
    const kit::MouseSample now = backend->ReadMouse();
    if (Moved(now, mouse)) {
      mouse = now;
      report << "mouse " << (mouse.left ? -1 : 0) << " " << (mouse.right ? -1 : 0) << " " << mouse.x
             << " " << mouse.y << std::endl;
      ShowMouse(screen, mouse);
    }
    // The mouse has been dealt with by now, so a pass without a key still reports its changes.
    if (!key) continue;
    report << "key " << *key << " " << kit::KeyName(*key) << std::endl;
    ShowKey(screen, *key, count);
    if (*key == kit::keys::kF10) break;
  }
  // The back end is destroyed before "end" is written, so that line also tells that its destructor
  // has returned.
  backend.reset();
  report << "end" << std::endl;
  return 0;
}
