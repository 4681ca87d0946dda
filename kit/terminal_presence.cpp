/*
 * Asks isatty about the standard streams, and tries /dev/tty by opening it and closing it at once.
 */
#include "kit/terminal_presence.h"

#include <fcntl.h>
#include <unistd.h>

namespace kit {

bool StandardStreamsAreTerminals() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

bool ControllingTerminalAvailable() {
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
}

}  // namespace kit
