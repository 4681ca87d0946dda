// Call-table entries filled with given sums, for tests that start from a summary rather than a
// log.
#pragma once

#include <cstdint>
#include <string>

#include "analysis/analysis.h"
#include "analysis/call_tables.h"

namespace test_support {

// A new entry of the table holding these sums, the table marked used; gives its row.
inline int AddEntry(dialsum::CallTable& table, const std::string& key, std::int64_t calls,
                    std::int64_t hours, std::int64_t minutes, std::int64_t seconds, double cost) {
  table.used = true;
  const int row = dialsum::FindOrAddEntry(table, key);
  dialsum::CallEntry& entry = table.rows[row];
  entry.calls = calls;
  entry.hours = hours;
  entry.minutes = minutes;
  entry.seconds = seconds;
  entry.cost = cost;
  return row;
}

}  // namespace test_support
