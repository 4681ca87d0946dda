// The summary as one JSON object: the log, the period, the currency, each used category with
// its entries, the grand totals and the records not counted. Texts of the log are decoded from
// code page 437; every number is a JSON number, costs rounded as the report rounds them.
#pragma once

#include <string>
#include <string_view>

#include "analysis/analysis.h"

namespace dialsum {

// The tables must have been summarised.
std::string SummaryJson(const Analysis& analysis, std::string_view logName);

}  // namespace dialsum
