// One batch-mode scan of a usage log, as a batch run does it: reading the log and filing its
// calls, on the unattended back end.
#pragma once

#include <filesystem>
#include <string>

#include "core/dialsum.h"
#include "kit/backend.h"

namespace bench {

// The log is opened by its name from its own directory, as the program names a log.
inline void EnterLogDirectory(const std::filesystem::path& log) {
  std::filesystem::current_path(std::filesystem::absolute(log).parent_path());
}

inline void InstallUnattendedScreen() { kit::InstallBackend(kit::MakeUnattendedBackend()); }

// The number of calls filed.
inline std::int64_t ScanLog(const std::string& logName) {
  dialsum::Dialsum dialsum;
  dialsum.BatchMode = -1;
  dialsum.LogName = logName;
  dialsum.CreateCallTables();
  dialsum.ReadUsageLog();
  std::int64_t calls = 0;
  for (const dialsum::CallTable& table : dialsum.Tables) {
    for (const dialsum::CallEntry& entry : table.rows) calls += entry.calls;
  }
  return calls;
}

}  // namespace bench
