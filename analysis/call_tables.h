// The call tables: one row per key, claimed in the order the keys first appear.
#pragma once

#include <string_view>

#include "analysis/analysis.h"

namespace dialsum {

// Every table with its rows 0 .. MaxEntries free and unused.
void CreateCallTables(Analysis& analysis);
// The row of the key, claiming a free row for a new key: 1 .. MaxEntries, or 0 when the table
// is full.
int FindOrAddEntry(CallTable& table, std::string_view key);
// The row of the key, 0 when it has none; claims nothing.
int FindEntry(CallTable& table, std::string_view key);
// The rows no key has claimed yet.
int FreeRowCount(const CallTable& table);
// Adds one call; throws a Failure of the other kind when the cost sum would not be finite.
void RecordCall(CallTable& table, int row, int hours, int minutes, int seconds, double cost);
// Empties the tables and forgets the scan, its currency and the records it did not count, for
// a new log or a new window; the window's dates stay.
void ResetAnalysis(Analysis& analysis);

}  // namespace dialsum
