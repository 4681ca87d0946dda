/*
 * Fills a template from one row: the calls are read directly, time and cost come from RowFigures,
 * and the cost per call is computed from that cost.
 */
#include "report/table_row_line.h"

#include "analysis/totals.h"

namespace dialsum {

std::string TableRowLine(const LineTemplate& pieces, const CallTable& table, int row,
                         std::string_view name) {
  const std::int64_t calls = table.rows[row].calls;
  const RowFiguresResult figures = RowFigures(table, row);
  return FormatLine(pieces, {calls, name, figures.hours, figures.minutesText, figures.secondsText,
                             figures.cost, CostPerCall(figures.cost, calls)});
}

}  // namespace dialsum
