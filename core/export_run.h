// The summary on standard output in place of the report file: as CSV, as JSON, or the audit of
// the records not counted. Asked for by an option word before the batch words.
#pragma once

namespace dialsum {

enum class ExportForm { kCsv, kJson, kAudit };

}  // namespace dialsum
