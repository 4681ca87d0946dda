// The report as lines, from the analysis: the header of the period, one section per category
// and the closing grand total.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis.h"
#include "report/report_clock.h"

namespace dialsum {

using ReportLines = std::vector<std::string>;

ReportLines ReportHeaderLines(const Analysis& analysis, std::string_view logName,
                              const LocalTime& now);
// The table must have been summarised.
ReportLines CategorySectionLines(const Analysis& analysis, Category category);
// The grand totals of every used category.
ReportLines ReportClosingLines(const Analysis& analysis);

}  // namespace dialsum
