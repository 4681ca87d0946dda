#include "analysis/analysis_sink.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "analysis/call_tables.h"
#include "analysis/dated_line.h"
#include "analysis/squeeze_spaces.h"
#include "text/basic_text.h"

namespace dialsum {

namespace {

// The time of a dated line, after its date field.
constexpr std::int64_t kLineTimeColumn = 13;
constexpr std::int64_t kLineTimeLength = 8;

// A key of summed calls and its row: the address not yet read and the same address read later
// share one, and no other two keys can.
struct KeyRow {
  Category category;
  std::string_view key;
  std::size_t first;  // the first key of the same row
  int row = 0;        // of the first key: its row, 0 while it has none
  double cost = 0.0;  // of the first key: the row's cost sum as RecordCall forms it
};

std::vector<KeyRow> RowsOf(const CallSums& sums, std::string_view notYetRead,
                           std::string_view nodeAddress) {
  std::vector<KeyRow> rows;
  rows.reserve(sums.Keys().size());
  for (const CallSums::Key& calls : sums.Keys()) {
    const std::string_view text = sums.KeyText(calls);
    rows.push_back({calls.category, text == notYetRead ? nodeAddress : text, rows.size()});
  }
  for (std::size_t index = 0; index < rows.size(); ++index) {
    if (sums.KeyText(sums.Keys()[index]) != notYetRead) continue;
    for (std::size_t other = 0; other < rows.size(); ++other) {
      if (other != index && rows[other].category == rows[index].category &&
          rows[other].key == rows[index].key) {
        rows[std::max(index, other)].first = std::min(index, other);
      }
    }
  }
  return rows;
}

// Whether every new key finds a free row and no cost sum grows too large, the costs added one
// by one in the order of the log.
bool FitTheTables(Analysis& analysis, const CallSums& sums, std::vector<KeyRow>& rows) {
  std::array<int, kCategoryCount> newKeys{};
  for (std::size_t index = 0; index < rows.size(); ++index) {
    KeyRow& row = rows[index];
    if (row.first != index) continue;
    CallTable& table = analysis.Tables[row.category];
    row.row = FindEntry(table, row.key);
    if (row.row == 0) ++newKeys[row.category];
    if (row.row > 0) row.cost = table.rows[static_cast<std::size_t>(row.row)].cost;
  }
  for (const CallSums::Cost& call : sums.Costs()) {
    double& cost = rows[rows[call.key].first].cost;
    cost += call.cost;
    if (!std::isfinite(cost)) return false;
  }
  for (std::size_t category = 0; category < kCategoryCount; ++category) {
    if (newKeys[category] > FreeRowCount(analysis.Tables[category])) return false;
  }
  return true;
}

}  // namespace

void AnalysisSink::FileCall(const FoundCall& call) {
  KeepCurrency(call.currencyField);
  CallTable& table = analysis_.Tables[call.category];
  table.used = true;
  if (const int row = FindOrAddEntry(table, call.key); row > 0) {
    RecordCall(table, row, call.hours, call.minutes, call.seconds, call.cost);
  } else {
    events_.TableFull(call.key, TableFullLabelOf(call.category));
    NoteNotCounted({call.opening, call.key, NotCountedReason::kTableFull});
  }
}

bool AnalysisSink::FileSummedCalls(const CallSums& sums, std::string_view currencyField,
                                   std::string_view notYetRead, std::string_view nodeAddress) {
  if (sums.Empty()) return true;
  std::vector<KeyRow> rows = RowsOf(sums, notYetRead, nodeAddress);
  if (!FitTheTables(analysis_, sums, rows)) return false;
  KeepCurrency(currencyField);
  std::vector<CallEntry*> entries;
  entries.reserve(rows.size());
  for (std::size_t index = 0; index < rows.size(); ++index) {
    const CallSums::Key& calls = sums.Keys()[index];
    CallTable& table = analysis_.Tables[calls.category];
    table.used = true;
    CallEntry& entry =
        table.rows[static_cast<std::size_t>(FindOrAddEntry(table, rows[index].key))];
    entry.calls += calls.calls;
    entry.hours += calls.hours;
    entry.minutes += calls.minutes;
    entry.seconds += calls.seconds;
    entries.push_back(&entry);
  }
  for (const CallSums::Cost& call : sums.Costs()) entries[call.key]->cost += call.cost;
  return true;
}

void AnalysisSink::KeepCurrency(std::string_view currencyField) {
  if (!analysis_.CurrencyLabel.empty()) return;
  AssignSqueezed(fieldText_, currencyField);
  analysis_.CurrencyLabel.assign(basic::Left(fieldText_, 2));
}

// Past the list's room a record is only counted.
void AnalysisSink::NoteNotCounted(const SkippedRecord& record) {
  NotCountedRecords& records = analysis_.NotCounted;
  ++records.counts[static_cast<std::size_t>(record.reason)];
  const RecordOpening& opening = record.opening;
  if (records.HasRoom() || record.listAlways) {
    std::optional<std::string> key;
    if (record.key) key.emplace(*record.key);
    records.List({opening.line, std::string(basic::Trim(basic::Left(opening.head, kDateFieldLength))),
                  std::string(basic::Trim(basic::Mid(opening.head, kLineTimeColumn, kLineTimeLength))),
                  opening.category, std::move(key), record.reason});
  }
  events_.RecordNotCounted(opening.line, record.reason);
}

}  // namespace dialsum
