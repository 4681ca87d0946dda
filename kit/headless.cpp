/*
 * Stands in for terminal, user and clock, so that a program can run against a prepared script.
 * Keys, Type and Mouse append events to one queue; ReadKey and ReadMouse take them from its front,
 * so an event waits until the program asks for its kind. Both share a count of polls that took
 * nothing, which stops a program that would wait for ever. Waits return at once and add to the
 * counters from which Now works out the time.
 */
#include "kit/headless.h"

#include "kit/kit.h"
#include "kit/kit_state.h"
#include "text/cp437.h"

namespace kit {
namespace {

// Polls in a row that took nothing from the script before the program counts as stuck: far more
// than any routine polls between two scripted events, far fewer than a hang.
constexpr int kIdlePollLimit = 5000;

}  // namespace

Headless::Headless(int rows, bool colour, bool mouse)
    : rows_(rows), colour_(colour), mouse_(mouse) {}

Headless& Headless::Keys(std::initializer_list<int> codes) {
  for (int code : codes) script_.push_back(Key{code});
  return *this;
}

Headless& Headless::Type(std::string_view text) {
  // The cast matters where char is signed: a byte above 127 would turn negative and pass for an
  // extended key.
  for (char ch : text) script_.push_back(Key{static_cast<unsigned char>(ch)});
  return *this;
}

Headless& Headless::Mouse(bool left, bool right, int col, int row) {
  // Cells are 1-based and mouse positions are eighths of a cell from 0, so column 10 becomes x 72.
  script_.push_back(MouseSample{left, right, (col - 1) * 8, (row - 1) * 8, true});
  return *this;
}

Headless& Headless::Click(int col, int row) {
  Mouse(true, false, col, row);
  return Mouse(false, false, col, row);
}

Headless& Headless::TypeAhead(std::initializer_list<int> codes) {
  typeAhead_.insert(typeAhead_.end(), codes);
  return *this;
}

std::string Headless::Row(int row) const { return Text(row, 1, kScreenColumns); }

std::string ScreenText(const Screen& screen, int row, int col, int length) {
  std::string text;
  for (int c = col; c < col + length; ++c) {
    if (screen.Contains(row, c)) text += cp437::Glyph(screen.At(row, c).ch);
  }
  return text;
}

std::string Headless::Text(int row, int col, int length) const {
  return ScreenText(CurrentScreen(), row, col, length);
}

int Headless::Attr(int row, int col) const {
  const Screen& screen = CurrentScreen();
  if (!screen.Contains(row, col)) return 0;
  const int attr = screen.At(row, col).attr;
  return screen.PointerDrawnAt(row, col) ? detail::InvertedAttr(attr) : attr;
}

std::string Headless::Dump() const {
  std::string dump;
  for (int row = 1; row <= CurrentScreen().rows; ++row) {
    dump += (row < 10 ? " " : "") + std::to_string(row) + "|" + Row(row) + "|\n";
  }
  return dump;
}

void Headless::Present(const Screen& screen) {
  ++presents;
  lastPresented = screen;
}

std::chrono::steady_clock::time_point Headless::Now() const {
  // A tick is not a whole number of milliseconds, so the ticks are converted as one sum in
  // floating point and no rounding builds up per wait.
  const std::chrono::duration<double, std::milli> ticks(TicksAsMilliseconds(ticksWaited));
  return std::chrono::steady_clock::time_point{} +
         std::chrono::milliseconds(millisecondsWaited + millisecondsWorked) +
         std::chrono::duration_cast<std::chrono::steady_clock::duration>(ticks);
}

std::optional<int> Headless::ReadKey(int) {
  if (!typeAhead_.empty()) {
    const int code = typeAhead_.front();
    typeAhead_.pop_front();
    idlePolls_ = 0;
    return code;
  }
  // With nothing scripted no key can come, so this fails at the first poll; ReadMouse instead
  // repeats the last state up to the poll limit.
  if (script_.empty()) RunDry("a key");
  if (const Key* key = std::get_if<Key>(&script_.front())) {
    const int code = key->code;
    script_.pop_front();
    idlePolls_ = 0;
    return code;
  }
  // A mouse event is at the front and stays there for ReadMouse. A caller that polls both gets
  // past it; one that polls keys alone fails at poll 5001.
  if (++idlePolls_ > kIdlePollLimit) RunDry("a key, with a mouse event next in the script");
  return std::nullopt;
}

void Headless::DiscardKeys() { typeAhead_.clear(); }

MouseSample Headless::ReadMouse() {
  if (!script_.empty()) {
    if (const MouseSample* sample = std::get_if<MouseSample>(&script_.front())) {
      mouseNow_ = *sample;
      script_.pop_front();
      idlePolls_ = 0;
      return mouseNow_;
    }
  }
  if (++idlePolls_ > kIdlePollLimit) {
    RunDry(script_.empty() ? "the mouse" : "the mouse, with a key next in the script");
  }
  return mouseNow_;
}

void Headless::MoveMouse(int x, int y) {
  mouseNow_.x = x;
  mouseNow_.y = y;
}

void Headless::WaitTicks(int ticks) { ticksWaited += ticks; }
void Headless::WaitMilliseconds(int milliseconds) { millisecondsWaited += milliseconds; }
void Headless::Beep() { ++beeps; }

void Headless::RunDry(std::string_view waitingFor) const {
  throw ScriptExhausted("The script ran dry while the program waited for " +
                        std::string(waitingFor) + ". The screen:\n" + Dump());
}

Headless& InstallHeadless(int rows, bool colour, bool mouse) {
  auto headless = std::make_unique<Headless>(rows, colour, mouse);
  // The reference is taken before the move empties the pointer; the object itself stays where it
  // is on the heap.
  Headless& installed = *headless;
  InstallBackend(std::move(headless));
  return installed;
}

}  // namespace kit
