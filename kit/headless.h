// The headless back end: the screen in memory, a scripted user and a virtual clock, so that
// every screen of the program can be driven and read without a terminal.
#pragma once

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kit/backend.h"

namespace kit {

// Thrown when the program waits for input and the script has nothing left; what() holds a
// dump of the screen.
class ScriptExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A piece of a row of a screen as UTF-8; cells off the screen give nothing.
std::string ScreenText(const Screen& screen, int row, int col, int length);

class Headless : public Backend {
 public:
  struct Key {
    int code;
  };
  using Event = std::variant<Key, MouseSample>;

  explicit Headless(int rows = 25, bool colour = true, bool mouse = true);

  // Scripted input, given to the program one event at a time as it waits for input. A mouse
  // event is the state MouseState reports at one poll; the state stays until the next one.
  Headless& Keys(std::initializer_list<int> codes);
  Headless& Type(std::string_view text);                     // one key per character
  Headless& Mouse(bool left, bool right, int col, int row);  // at the cell (row, col)
  Headless& Click(int col, int row);                         // left down at the cell, then released
  // Keys already in the keyboard buffer: FlushKeys drops these, never the script.
  Headless& TypeAhead(std::initializer_list<int> codes);

  bool ScriptDone() const { return script_.empty(); }

  // Time the program spends working between its waits: it moves the virtual clock only.
  void Elapse(int milliseconds) { millisecondsWorked += milliseconds; }

  // The screen as the program left it, read through the kit's screen.
  std::string Row(int row) const;                        // 80 characters as UTF-8
  std::string Text(int row, int col, int length) const;  // a piece of a row as UTF-8
  int Attr(int row, int col) const;  // under a shown mouse pointer: fg and bg swapped
  std::string Dump() const;          // every row, numbered

  // The screen as the user last saw it: at the program's last wait for input or time.
  std::optional<Screen> lastPresented;

  // The virtual clock runs by these three.
  int ticksWaited = 0;         // sum of WaitTicks
  int millisecondsWaited = 0;  // sum of WaitMilliseconds
  int millisecondsWorked = 0;  // sum of Elapse
  int beeps = 0;
  int presents = 0;

  // Backend
  int Rows() const override { return rows_; }
  bool ColourDisplay() const override { return colour_; }
  bool MousePresent() const override { return mouse_; }
  void Present(const Screen& screen) override;
  std::chrono::steady_clock::time_point Now() const override;
  std::optional<int> ReadKey(int timeoutMs) override;
  void DiscardKeys() override;
  MouseSample ReadMouse() override;
  void MoveMouse(int x, int y) override;
  void WaitTicks(int ticks) override;
  void WaitMilliseconds(int milliseconds) override;
  void Beep() override;

 private:
  // Fails the test instead of letting it hang; waitingFor names the input the program wanted.
  [[noreturn]] void RunDry(std::string_view waitingFor) const;

  int rows_;
  bool colour_;
  bool mouse_;
  std::deque<int> typeAhead_;
  std::deque<Event> script_;
  MouseSample mouseNow_;
  int idlePolls_ = 0;  // polls in a row that took nothing from the script
};

// Installs a fresh headless back end and returns it (the kit owns it). The kit starts afresh:
// a blank screen, no open windows or progress box, no key held back.
Headless& InstallHeadless(int rows = 25, bool colour = true, bool mouse = true);

}  // namespace kit
