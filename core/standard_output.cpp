/*
 * Tests the stream after flushing, so a write that failed earlier counts too.
 */
#include "core/standard_output.h"

#include <iostream>

namespace dialsum {

bool FlushedToStandardOutput(std::ostream& out) {
  out.flush();
  if (out) return true;
  std::cerr << "dialsum: cannot write standard output\n";
  return false;
}

}  // namespace dialsum
