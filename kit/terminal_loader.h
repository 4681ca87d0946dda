// The terminal back end, loaded only when the program draws on a terminal: it is a module of its
// own, so that a run without a terminal never maps ncursesw and its terminfo.
#pragma once

#include <memory>
#include <string>

#include "kit/backend.h"

namespace kit {

// The back end of kit/terminal/terminal_backend.h, from the module beside the program (in the
// build) or installed with it. Returns nullptr and a one-line reason in error when the module
// cannot be loaded or the terminal cannot be driven.
std::unique_ptr<Backend> LoadTerminalBackend(std::string& error);

}  // namespace kit
