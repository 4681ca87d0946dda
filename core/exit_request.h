// Thrown by ExitProgram: the run ends and main returns the status.
#pragma once

namespace dialsum {

struct ExitRequest {
  int status;
};

}  // namespace dialsum
