#include "core/export_run.h"

#include <string>

#include "analysis/call_tables.h"
#include "analysis/totals.h"
#include "core/batch_failure_message.h"
#include "core/dialsum.h"
#include "core/standard_output.h"
#include "report/audit_listing.h"
#include "report/csv_export.h"
#include "report/json_export.h"

namespace dialsum {
namespace {

bool AnyCategoryUsed(const Analysis& analysis) {
  for (const CallTable& table : analysis.Tables) {
    if (table.used) return true;
  }
  return false;
}

}  // namespace

// The log is read as a batch run reads it; a failure is said on standard error, as a batch run
// says it, and no report file is written. The audit and the JSON are written after a failure in
// the scan too, the failure being their last record not counted; the CSV only after a scan that
// ran to its end.
int Dialsum::RunExport(ExportForm form, std::string_view commandTail, std::ostream& out) {
  BatchMode = -1;
  ScreenUnseen = true;
  analysis.MaxEntries = 50;
  CreateCallTables(analysis);
  LogName = "Terminat.Log";
  ApplyOptions(SplitCommandLine(commandTail, 4));

  bool scanFailed = false;
  try {
    ReadUsageLog();
  } catch (const Failure& failure) {
    SayBatchFailure(failure);
    if (failure.Code() == kFileNotFound) return kExitLogNotFound;
    FinishScan();
    scanFailed = true;
  }
  try {
    for (CallTable& table : analysis.Tables) {
      if (table.used) SummariseCategory(table);
    }
  } catch (const Failure& failure) {
    SayBatchFailure(failure);
    return kExitFailureReported;
  }
  int status = scanFailed ? kExitFailureReported : 0;
  if (!scanFailed && !AnyCategoryUsed(analysis)) {
    SayBatchFailure(Failure(kOtherFailure, std::string(kNoCallToReport)));
    status = kExitFailureReported;
  }

  switch (form) {
    case ExportForm::kCsv:
      if (!scanFailed) out << SummaryCsv(analysis);
      break;
    case ExportForm::kJson:
      out << SummaryJson(analysis, LogName);
      break;
    case ExportForm::kAudit:
      out << AuditListing(analysis);
      break;
  }
  return FlushedToStandardOutput(out) ? status : kExitFailureReported;
}

}  // namespace dialsum
