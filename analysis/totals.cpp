#include "analysis/totals.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/failure.h"
#include "text/basic_text.h"

namespace dialsum {
namespace {

// A cost sum too large for a double is a failure, as it is when the calls are recorded.
double AddCost(double sum, double cost) {
  const double total = sum + cost;
  if (!std::isfinite(total)) throw Failure(kOtherFailure, "cost total too large");
  return total;
}

// The total row is only stored once complete, so a failure on the way leaves it to be
// collected again.
void CollectCategoryTotal(CallTable& table, int n) {
  CallEntry total;
  for (int row = 1; row <= n; ++row) {
    const CallEntry& entry = table.rows[row];
    total.calls += entry.calls;
    total.hours += entry.hours;
    total.minutes += entry.minutes;
    total.seconds += entry.seconds;
    total.cost = AddCost(total.cost, entry.cost);
  }
  table.rows[0] = total;
}

std::string TwoDigits(std::int64_t value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

// Seconds into minutes and minutes into hours, as far as they reach 60.
void CarryTime(std::int64_t& hours, std::int64_t& minutes, std::int64_t& seconds) {
  std::int64_t carried = 0;
  if (seconds >= 60) {
    carried = seconds / 60;
    seconds -= 60 * carried;
  }
  const std::int64_t total = minutes + carried;
  std::int64_t hoursCarried = 0;
  if (total < 60) {
    minutes = total;
  } else {
    hoursCarried = total / 60;
    minutes = total - 60 * hoursCarried;
  }
  hours += hoursCarried;
}

// The sums of the category totals.
struct GrandTotals {
  std::int64_t calls = 0;
  std::int64_t hours = 0;
  std::int64_t minutes = 0;
  std::int64_t seconds = 0;
  double cost = 0.0;
};

// Adds the total row of a summarised table: its minutes and seconds as they were printed for
// the category.
void AddToGrandTotals(GrandTotals& grand, const CallTable& table) {
  const RowFiguresResult figures = RowFigures(table, 0);
  grand.calls += table.rows[0].calls;
  grand.cost = AddCost(grand.cost, figures.cost);
  grand.hours += figures.hours;
  grand.minutes += basic::RoundHalfEven(basic::Val(figures.minutesText));
  grand.seconds += basic::RoundHalfEven(basic::Val(figures.secondsText));
}

// The grand totals carried as the report prints them.
GrandTotalLine GrandTotalFigures(GrandTotals grand) {
  CarryTime(grand.hours, grand.minutes, grand.seconds);
  return {grand.calls,
          {grand.hours, TwoDigits(grand.minutes), TwoDigits(grand.seconds), grand.cost},
          CostPerCall(grand.cost, grand.calls)};
}

}  // namespace

// The exchanges of this sort, and so the order of rows with equal calls, are part of what the
// summary shows.
void SortByCalls(CallTable& table, int n) {
  auto& rows = table.rows;
  for (int gap = n / 2; gap > 0; gap /= 2) {
    for (int i = 1; i <= n - gap; ++i) {
      for (int j = i; j >= 1; j -= gap) {
        const int k = j + gap;
        if (rows[j].calls >= rows[k].calls) break;
        std::swap(rows[j], rows[k]);
      }
    }
  }
}

int EntryCount(const CallTable& table) {
  std::int64_t highest = 0;
  for (std::size_t row = 1; row < table.rows.size(); ++row) {
    highest = std::max(highest, basic::RoundHalfEven(basic::Val(table.rows[row].entryNumber)));
  }
  const auto lastRow = static_cast<std::int64_t>(table.rows.empty() ? 0 : table.rows.size() - 1);
  return static_cast<int>(std::min(highest, lastRow));
}

int SummariseCategory(CallTable& table) {
  const bool collect = table.rows[0].calls == 0;
  const int n = EntryCount(table);
  SortByCalls(table, n);
  if (collect) CollectCategoryTotal(table, n);
  return n;
}

RowFiguresResult RowFigures(const CallTable& table, int row) {
  const CallEntry& entry = table.rows[row];
  std::int64_t hours = entry.hours;
  std::int64_t minutes = entry.minutes;
  std::int64_t seconds = entry.seconds;
  CarryTime(hours, minutes, seconds);
  return {hours, TwoDigits(minutes), TwoDigits(seconds), entry.cost};
}

double CostPerCall(double cost, std::int64_t calls) {
  return calls == 0 ? 0.0 : cost / static_cast<double>(calls);
}

GrandTotalLine GrandTotalsOf(const Analysis& analysis) {
  GrandTotals grand;
  for (const Category category : kSummaryOrder) {
    if (analysis.Tables[category].used) AddToGrandTotals(grand, analysis.Tables[category]);
  }
  return GrandTotalFigures(grand);
}

}  // namespace dialsum
