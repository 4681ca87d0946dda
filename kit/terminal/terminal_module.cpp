// The entry of the terminal back end built as a module: the program looks it up by this name.
#include <string>

#include "kit/terminal/terminal_backend.h"

extern "C" kit::Backend* DialsumMakeTerminalBackend(std::string& error) {
  return kit::MakeTerminalBackend(error).release();
}
