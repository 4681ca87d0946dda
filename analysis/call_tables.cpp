#include "analysis/call_tables.h"

#include <cmath>
#include <string>

#include "analysis/failure.h"
#include "text/cp437.h"

namespace dialsum {

void CreateCallTables(Analysis& analysis) {
  for (CallTable& table : analysis.Tables) {
    table.rows.assign(static_cast<std::size_t>(analysis.MaxEntries) + 1, CallEntry{});
    table.used = false;
    table.index.Clear();
  }
}

// A row is free while it has no entry number, so every key, the empty one included, claims a
// row of its own and no call is hidden or counted under another key. The rows are claimed in
// order, as a lookup row by row would claim them.
namespace {

int FindByHash(CallTable& table, std::string_view key, std::uint64_t hash) {
  const int row = table.index.Find(key, hash, table.rows);
  if (row != KeyIndex::kDisagrees) return row;
  table.index.Rebuild(table.rows);
  return table.index.Find(key, hash, table.rows);
}

}  // namespace

int FindEntry(CallTable& table, std::string_view key) {
  return FindByHash(table, key, KeyIndex::HashOf(key));
}

int FreeRowCount(const CallTable& table) {
  int free = 0;
  for (std::size_t row = 1; row < table.rows.size(); ++row) {
    if (table.rows[row].entryNumber.empty()) ++free;
  }
  return free;
}

int FindOrAddEntry(CallTable& table, std::string_view key) {
  const std::uint64_t hash = KeyIndex::HashOf(key);
  int row = FindByHash(table, key, hash);
  if (row > 0) return row;
  row = table.index.FreeRow();
  if (row == 0) return 0;
  CallEntry& entry = table.rows[static_cast<std::size_t>(row)];
  entry.key.assign(key);
  entry.entryNumber = std::to_string(row);
  table.index.Claimed(hash, table.rows);
  return row;
}

void RecordCall(CallTable& table, int row, int hours, int minutes, int seconds, double cost) {
  CallEntry& entry = table.rows[static_cast<std::size_t>(row)];
  const double costSum = entry.cost + cost;
  if (!std::isfinite(costSum)) {
    // The key as the PC showed it: no byte of the log reaches standard error as a control.
    throw Failure(kOtherFailure,
                  "cost sum too large for the call to " + cp437::GlyphsToUtf8(entry.key));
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
    table.index.Clear();
  }
  analysis.LogProcessed = 0;
  analysis.WindowOn = 0;
  analysis.CurrencyLabel.clear();
  analysis.NotCounted = NotCountedRecords{};
}

}  // namespace dialsum
