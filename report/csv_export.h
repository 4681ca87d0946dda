// The summary as CSV (RFC 4180, UTF-8): a header line, then one row per table entry in the
// order the summary shows them. No total rows: a spreadsheet sums the rows.
#pragma once

#include <string>
#include <string_view>

#include "analysis/analysis.h"

namespace dialsum {

// The tables must have been summarised.
std::string SummaryCsv(const Analysis& analysis);

// A text of the log as one CSV field: code page 437 as UTF-8, its control bytes as the glyphs
// the PC showed for them (CSV has no way to write them), quoted when it holds a quote, a comma
// or a line end.
std::string CsvField(std::string_view logText);

}  // namespace dialsum
