// The totals of an analysis as values: each table ordered by calls with its total row, the
// figures of a row as they are printed, and the grand totals of the period.
#pragma once

#include <cstdint>
#include <string>

#include "analysis/analysis.h"

namespace dialsum {

// The figures of one table row as they are printed: time carried, minutes and seconds as two
// digits.
struct RowFiguresResult {
  std::int64_t hours = 0;
  std::string minutesText;
  std::string secondsText;
  double cost = 0.0;
};

struct GrandTotalLine {
  std::int64_t calls = 0;
  RowFiguresResult figures;
  double costPerCall = 0.0;
};

// A Shell sort of the rows 1 to n, most calls first.
void SortByCalls(CallTable& table, int n);
// The highest entry number of the table: its rows 1 to that are its entries.
int EntryCount(const CallTable& table);
// Orders the table by calls and forms its total in row 0, once after a reset; gives the
// number of entries. Throws a Failure of the other kind when the cost total is not finite.
int SummariseCategory(CallTable& table);
RowFiguresResult RowFigures(const CallTable& table, int row);
// The cost divided by the calls; 0 when there are no calls.
double CostPerCall(double cost, std::int64_t calls);
// The grand total line of the used tables.
GrandTotalLine GrandTotalsOf(const Analysis& analysis);

}  // namespace dialsum
