// A scan of a usage log held in memory: a fixture log's bytes or bytes given, read into a
// fresh analysis with every scan event recorded.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/call_tables.h"
#include "analysis/failure.h"
#include "analysis/usage_log_scan.h"
#include "memory_log.h"
#include "recording_events.h"
#include "support/file_bytes.h"

namespace dialsum {

// One claimed row of a call table.
struct Entry {
  std::string key;
  std::string entryNumber;
  std::int64_t calls = 0;
  std::int64_t hours = 0;
  std::int64_t minutes = 0;
  std::int64_t seconds = 0;
  double cost = 0.0;
  // Costs are sums of decimal amounts: equal to the cent's millionth.
  friend bool operator==(const Entry& a, const Entry& b) {
    return a.key == b.key && a.entryNumber == b.entryNumber && a.calls == b.calls &&
           a.hours == b.hours && a.minutes == b.minutes && a.seconds == b.seconds &&
           std::abs(a.cost - b.cost) < 1e-8;
  }
};

inline void PrintTo(const Entry& entry, std::ostream* out) {
  *out << "{\"" << entry.key << "\" #" << entry.entryNumber << " calls " << entry.calls << " "
       << entry.hours << ":" << entry.minutes << ":" << entry.seconds << " cost " << entry.cost
       << "}";
}

inline std::string FixtureBytes(std::string_view name) {
  return ReadFileBytes(std::filesystem::path(DIALSUM_FIXTURE_DIR) / name);
}

class ScanTest : public testing::Test {
 protected:
  ScanTest() { CreateCallTables(analysis); }

  void UseFixture(std::string_view name) { log = FixtureBytes(name); }
  void UseLog(std::string_view bytes) { log = bytes; }

  // Reads the log as a scan does; gives the failure code that ended it, if one did.
  std::optional<int> Scan() {
    const MemoryLog memory(log);
    try {
      scan.ReadUsageLog(memory.Path(), static_cast<std::int64_t>(log.size()));
    } catch (const Failure& failure) {
      return failure.Code();
    }
    return std::nullopt;
  }

  std::vector<Entry> Entries(Category category) const {
    std::vector<Entry> entries;
    const std::vector<CallEntry>& rows = analysis.Tables[category].rows;
    for (std::size_t row = 1; row < rows.size(); ++row) {
      const CallEntry& r = rows[row];
      if (r.entryNumber.empty() && r.key.empty() && r.calls == 0) continue;
      entries.push_back({r.key, r.entryNumber, r.calls, r.hours, r.minutes, r.seconds, r.cost});
    }
    return entries;
  }

  // The used flags, in the order the tables are created: B, N, V, F, M.
  std::string UsedFlags() const {
    std::string flags;
    for (const CallTable& table : analysis.Tables) flags += table.used ? '1' : '0';
    return flags;
  }

  std::string log;
  Analysis analysis;
  RecordingEvents events;
  UsageLogScan scan{analysis, events};
};

}  // namespace dialsum
