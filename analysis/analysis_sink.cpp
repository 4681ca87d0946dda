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
  // Of the first key: its row, 0 while it has none; whether its table has no row left for it;
  // the row's cost sum as RecordCall forms it.
  int row = 0;
  bool dropped = false;
  double cost = 0.0;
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

// Which keys find a row: a new key claims a free row while there is one, and the rest are
// dropped as their calls come, as FindOrAddEntry does. Gives whether a key is dropped.
bool ClaimRows(Analysis& analysis, std::vector<KeyRow>& rows) {
  std::array<int, kCategoryCount> freeRows{};
  for (std::size_t category = 0; category < kCategoryCount; ++category) {
    freeRows[category] = FreeRowCount(analysis.Tables[category]);
  }
  bool dropped = false;
  for (std::size_t index = 0; index < rows.size(); ++index) {
    KeyRow& row = rows[index];
    if (row.first != index) continue;
    CallTable& table = analysis.Tables[row.category];
    row.row = FindEntry(table, row.key);
    if (row.row > 0) {
      row.cost = table.rows[static_cast<std::size_t>(row.row)].cost;
    } else if (freeRows[row.category] > 0) {
      --freeRows[row.category];
    } else {
      row.dropped = true;
      dropped = true;
    }
  }
  return dropped;
}

// Whether no cost sum of a row grows too large, its costs added one by one in the order of
// the log.
bool SumsStayFinite(const CallSums& sums, std::vector<KeyRow>& rows) {
  for (const CallSums::Cost& call : sums.Costs()) {
    KeyRow& row = rows[rows[call.key].first];
    if (row.dropped) continue;
    row.cost += call.cost;
    if (!std::isfinite(row.cost)) return false;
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
  // A dropped call is listed while the list has room, and a summed call has no line to list.
  if (ClaimRows(analysis_, rows) && analysis_.NotCounted.HasRoom()) return false;
  if (!SumsStayFinite(sums, rows)) return false;
  KeepCurrency(currencyField);
  std::vector<CallEntry*> entries(rows.size(), nullptr);
  for (std::size_t index = 0; index < rows.size(); ++index) {
    const CallSums::Key& calls = sums.Keys()[index];
    CallTable& table = analysis_.Tables[calls.category];
    table.used = true;
    if (rows[rows[index].first].dropped) {
      analysis_.NotCounted.counts[static_cast<std::size_t>(NotCountedReason::kTableFull)] +=
          calls.calls;
      continue;
    }
    CallEntry& entry =
        table.rows[static_cast<std::size_t>(FindOrAddEntry(table, rows[index].key))];
    entry.calls += calls.calls;
    entry.hours += calls.hours;
    entry.minutes += calls.minutes;
    entry.seconds += calls.seconds;
    entries[index] = &entry;
  }
  for (const CallSums::Cost& call : sums.Costs()) {
    if (CallEntry* entry = entries[call.key]) entry->cost += call.cost;
  }
  return true;
}

std::string_view CurrencyLabelOf(std::string_view currencyField, std::string& room) {
  AssignSqueezed(room, currencyField);
  return basic::Left(room, 2);
}

void AnalysisSink::KeepCurrency(std::string_view currencyField) {
  if (analysis_.CurrencyLabel.empty()) {
    analysis_.CurrencyLabel.assign(CurrencyLabelOf(currencyField, fieldText_));
  }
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
