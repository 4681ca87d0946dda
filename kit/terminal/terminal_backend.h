// The kit's back end on a real terminal, drawn with ncursesw. Start-up chooses it when there is
// a terminal to draw on; these helpers tell the caller what is there.
#pragma once

#include <memory>
#include <string>

#include "kit/backend.h"

namespace kit {

// Standard input and standard output both are terminals.
bool StandardStreamsAreTerminals();

// The process has a controlling terminal it can open (/dev/tty), whatever its standard streams.
bool ControllingTerminalAvailable();

// Takes over the terminal: standard input and output when both are terminals, else /dev/tty.
// The terminal is given back when the back end is destroyed, and on every signal that ends or
// suspends the program. Returns nullptr and a one-line reason in error when no terminal can be
// opened or curses cannot drive it (an unknown $TERM is named).
std::unique_ptr<Backend> MakeTerminalBackend(std::string& error);

}  // namespace kit
