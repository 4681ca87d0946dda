// Turns the bytes a terminal sends (xterm, tmux, the Linux console) into the kit's key codes and
// mouse reports. Pure functions: the terminal back end feeds them what it reads.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kit/backend.h"

namespace kit {

enum class MouseButton { kLeft, kMiddle, kRight, kWheel, kNone };
enum class MouseAction { kPress, kRelease, kMotion };

// One mouse report, at a 1-based cell.
struct MouseReport {
  MouseButton button = MouseButton::kNone;
  MouseAction action = MouseAction::kMotion;
  int col = 1;
  int row = 1;
  friend bool operator==(const MouseReport&, const MouseReport&) = default;
};

struct InputEvent {
  enum class Kind {
    kKey,         // key holds the kit's code
    kMouse,       // mouse holds the report
    kIgnored,     // a key without a PC equivalent, or bytes that mean nothing
    kIncomplete,  // the start of a sequence whose rest has not arrived yet
  };
  Kind kind = Kind::kIgnored;
  std::size_t length = 0;  // bytes consumed (0 for kIncomplete)
  int key = 0;
  MouseReport mouse;
};

// Decodes the event at the start of bytes, which must not be empty. When moreMayFollow is false
// the bytes are all there is: a lone ESC is the Esc key and an unfinished sequence is dropped.
InputEvent DecodeInput(std::string_view bytes, bool moreMayFollow);

// The mouse as the kit sees it after a report: buttons held from press to release (a button seen
// moving is held), the position in eighths of a cell.
MouseSample ApplyMouseReport(MouseSample mouse, const MouseReport& report);

// A readable name of a kit key code ("Up", "Ctrl+End", "'a'", "Ctrl+A"), for logs and test output.
std::string KeyName(int code);

}  // namespace kit
