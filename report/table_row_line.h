// One row of a call table as the summary screen and the report file print it.
#pragma once

#include <string>
#include <string_view>

#include "analysis/analysis.h"
#include "report/line_template.h"

namespace dialsum {

// The row in a template of the fields calls, name, hours, minutes text, seconds text, cost and
// cost per call; the name is the entry's key, or the total's label for row 0.
std::string TableRowLine(const LineTemplate& pieces, const CallTable& table, int row,
                         std::string_view name);

}  // namespace dialsum
