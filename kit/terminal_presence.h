// What terminal a process has to draw on, told without drawing: start-up asks before it loads
// the terminal back end.
#pragma once

namespace kit {

// Standard input and standard output both are terminals.
bool StandardStreamsAreTerminals();

// The process has a controlling terminal it can open (/dev/tty), whatever its standard streams.
bool ControllingTerminalAvailable();

}  // namespace kit
