// What the program prints on standard output reaches it, or the run says it did not.
#pragma once

#include <ostream>

namespace dialsum {

// Flushes out; false, with the failure said on standard error, when its bytes could not all be
// written (a full disk, a device that takes nothing).
bool FlushedToStandardOutput(std::ostream& out);

}  // namespace dialsum
