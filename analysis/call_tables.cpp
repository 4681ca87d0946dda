#include "analysis/call_tables.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/failure.h"

namespace dialsum {

void CreateCallTables(Analysis& analysis) {
  for (CallTable& table : analysis.Tables) {
    table.rows.assign(static_cast<std::size_t>(analysis.MaxEntries) + 1, CallEntry{});
    table.used = false;
  }
}

// A row is free while it has no entry number, so every key, the empty one included, claims a
// row of its own and no call is hidden or counted under another key.
int FindOrAddEntry(CallTable& table, std::string_view key) {
  const int lastRow = static_cast<int>(table.rows.size()) - 1;
  // Most keys differ from a row's in length or in their last character (numbers share their
  // beginnings): those are passed over before whole texts are compared.
  const char lastCharacter = key.empty() ? '\0' : key.back();
  for (int row = 1; row <= lastRow; ++row) {
    CallEntry& entry = table.rows[static_cast<std::size_t>(row)];
    const std::string& rowKey = entry.key;
    // Only a row with an empty key can be free.
    if (rowKey.empty() && entry.entryNumber.empty()) {
      entry.key.assign(key);
      entry.entryNumber = std::to_string(row);
      return row;
    }
    if (rowKey.size() == key.size() && (key.empty() || rowKey.back() == lastCharacter) &&
        rowKey == key) {
      return row;
    }
  }
  return 0;
}

void RecordCall(CallTable& table, int row, int hours, int minutes, int seconds, double cost) {
  CallEntry& entry = table.rows[static_cast<std::size_t>(row)];
  const double costSum = entry.cost + cost;
  if (!std::isfinite(costSum)) {
    throw Failure(kOtherFailure, "cost sum too large for the call to " + entry.key);
  }
  entry.calls += 1;
  entry.hours += hours;
  entry.minutes += minutes;
  entry.seconds += seconds;
  entry.cost = costSum;
}

void ResetAnalysis(Analysis& analysis) {
  for (CallTable& table : analysis.Tables) {
    for (CallEntry& entry : table.rows) entry = CallEntry{};
    table.used = false;
  }
  analysis.LogProcessed = 0;
  analysis.WindowOn = 0;
  analysis.CurrencyLabel.clear();
  analysis.NotCounted = NotCountedRecords{};
}

}  // namespace dialsum
