#include "analysis/analysis_sink.h"

#include "analysis/call_tables.h"
#include "analysis/dated_line.h"
#include "analysis/squeeze_spaces.h"
#include "text/basic_text.h"

namespace dialsum {

namespace {

// The time of a dated line, after its date field.
constexpr std::int64_t kLineTimeColumn = 13;
constexpr std::int64_t kLineTimeLength = 8;

}  // namespace

void AnalysisSink::FileCall(const FoundCall& call) {
  if (analysis_.CurrencyLabel.empty()) {
    AssignSqueezed(fieldText_, call.currencyField);
    analysis_.CurrencyLabel.assign(basic::Left(fieldText_, 2));
  }
  CallTable& table = analysis_.Tables[call.category];
  table.used = true;
  if (const int row = FindOrAddEntry(table, call.key); row > 0) {
    RecordCall(table, row, call.hours, call.minutes, call.seconds, call.cost);
  } else {
    events_.TableFull(call.key, TableFullLabelOf(call.category));
    NoteNotCounted({call.opening, call.key, NotCountedReason::kTableFull});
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
