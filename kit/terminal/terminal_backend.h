// The kit's back end on a real terminal, drawn with ncursesw. The program loads it as a module of
// its own (kit/terminal_loader.h), and the terminal tests link it.
#pragma once

#include <memory>
#include <string>

#include "kit/backend.h"

namespace kit {

// Takes over the terminal: standard input and output when both are terminals, else /dev/tty.
// The terminal is given back when the back end is destroyed, and on every signal that ends or
// suspends the program. Returns nullptr and a one-line reason in error when no terminal can be
// opened or curses cannot drive it (an unknown $TERM is named).
std::unique_ptr<Backend> MakeTerminalBackend(std::string& error);

}  // namespace kit
