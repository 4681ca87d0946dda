// The summary on standard output in place of the report file: as CSV, as JSON, or the audit of
// the records not counted. Asked for by an option word before the batch words.
#pragma once

#include <optional>
#include <string_view>

namespace dialsum {

enum class ExportForm { kCsv, kJson, kAudit };

// "--csv", "--json" or "--audit"; nothing for any other word.
std::optional<ExportForm> ExportOptionOf(std::string_view word);

}  // namespace dialsum
