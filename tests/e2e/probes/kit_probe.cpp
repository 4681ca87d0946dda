// The kit on the terminal back end, for the end-to-end tests: a window that echoes keys and the
// mouse until F10, a Yes/No box, then the main menu. What it got goes to the report file named
// on the command line, a line each: "key CODE NAME", "mouse LEFT RIGHT X Y", "yesno ANSWER",
// "menu COMMAND".
#include <fstream>
#include <iostream>
#include <string>

#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/terminal/key_decoder.h"
#include "kit/terminal/terminal_backend.h"
#include "ui/menu.h"

namespace {

constexpr int kEchoAttr = 0x1F;  // bright white on blue

struct Mouse {
  int left = 0, right = 0, x = 0, y = 0;
  friend bool operator==(const Mouse&, const Mouse&) = default;
};

// Polls keyboard and mouse as the program's own dialogues do, until F10.
void EchoKeysAndMouse(std::ofstream& report) {
  kit::OpenWindow(3, 11, 7, 60, kEchoAttr, 2, 4, 0);
  kit::FastPrint(4, 13, "Key echo: press keys, click; F10 goes on", kEchoAttr);
  const bool mouse = kit::MouseReset() != 0;
  if (mouse) kit::MouseShow();
  Mouse last;
  for (int count = 1;;) {
    if (kit::KeyWaiting()) {
      const int key = kit::GetKey();
      report << "key " << key << " " << kit::KeyName(key) << std::endl;
      const std::string shown = "Key " + std::to_string(count++) + ": " + std::to_string(key) +
                                " " + kit::KeyName(key) + "          ";
      kit::FastPrint(6, 13, shown.substr(0, 40), kEchoAttr);
      if (key == kit::keys::kF10) break;
    }
    if (!mouse) continue;
    Mouse now;
    kit::MouseState(now.left, now.right, now.x, now.y);
    if (now == last) continue;
    last = now;
    report << "mouse " << now.left << " " << now.right << " " << now.x << " " << now.y << std::endl;
    const std::string shown = "Mouse: " + std::to_string(now.left) + " " +
                              std::to_string(now.right) + " " + std::to_string(now.x) + " " +
                              std::to_string(now.y) + "          ";
    kit::FastPrint(7, 13, shown.substr(0, 40), kEchoAttr);
  }
  if (mouse) kit::MouseHide();
  kit::CloseWindow(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kit_probe REPORT-FILE\n";
    return 2;
  }
  std::ofstream report(argv[1]);
  std::string error;
  std::unique_ptr<kit::Backend> terminal = kit::MakeTerminalBackend(error);
  if (!terminal) {
    std::cerr << "kit_probe: " << error << "\n";
    return 2;
  }
  kit::InstallBackend(std::move(terminal));
  kit::SetColours(7, 0);
  kit::ClearScreen();
  EchoKeysAndMouse(report);
  report << "yesno " << kit::YesNoBox(1, 12, "Go on to the main menu", 0, -1) << std::endl;
  report << "menu " << ui::MainMenu() << std::endl;
  kit::ClearScreen();
  kit::InstallBackend(kit::MakeUnattendedBackend());  // gives the terminal back
  report << "end" << std::endl;
  return 0;
}
