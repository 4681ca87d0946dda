// One batch-mode scan of a usage log, as a batch run without a terminal does it: reading the
// log and filing its calls, with nobody watching.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "analysis/call_tables.h"
#include "analysis/scan_events.h"
#include "analysis/usage_log_scan.h"

namespace bench {

// The log is opened by its name from its own directory, as the program names a log.
inline void EnterLogDirectory(const std::filesystem::path& log) {
  std::filesystem::current_path(std::filesystem::absolute(log).parent_path());
}

class Unwatched : public dialsum::ScanEvents {
 public:
  void DatedLineBeforeWindow() override {}
  void WindowWanted(std::string_view, std::string&, std::string&) override {}
  void ScanStarted() override {}
  void ProgressChanged(int) override {}
  void ScanFinished() override {}
  void TableFull(std::string_view, std::string_view) override {}
  void RecordNotCounted(std::int64_t, dialsum::NotCountedReason) override {}
};

// The number of calls filed.
inline std::int64_t ScanLog(const std::string& logName) {
  dialsum::Analysis analysis;
  Unwatched events;
  dialsum::CreateCallTables(analysis);
  dialsum::UsageLogScan scan(analysis, events);
  scan.ReadUsageLog(logName, static_cast<std::int64_t>(std::filesystem::file_size(logName)));
  std::int64_t calls = 0;
  for (const dialsum::CallTable& table : analysis.Tables) {
    for (const dialsum::CallEntry& entry : table.rows) calls += entry.calls;
  }
  return calls;
}

}  // namespace bench
