/*
 * Turns a summarised analysis into the figures the exports write. Each used category, taken in
 * kSummaryOrder, gets its totals from row 0 and its entries from rows 1 up to EntryCount. The
 * overall seconds are added up from the categories, while the overall calls and cost come from
 * GrandTotalsOf.
 */
#include "report/summary_figures.h"

#include "analysis/totals.h"
#include "report/line_template.h"

namespace dialsum {
namespace {

constexpr int kCents = 2;

// The time parts are summed apart; carried or not, they come to the same seconds.
std::int64_t SecondsOf(const CallEntry& entry) {
  // Ten calls of 5:30 summed apart are 50 minutes and 300 seconds: 3000 + 300 = 3300, the same as
  // 55:00.
  return entry.hours * 3600 + entry.minutes * 60 + entry.seconds;
}

CategoryFigures CategoryFiguresOf(const CallTable& table, Category category) {
  const CallEntry& total = table.rows[0];
  CategoryFigures figures{
      category, total.calls, SecondsOf(total), DecimalText(total.cost, kCents), {}};
  const int n = EntryCount(table);
  for (int row = 1; row <= n; ++row) {
    const CallEntry& entry = table.rows[row];
    figures.entries.push_back({entry.key, entry.calls, SecondsOf(entry),
                               DecimalText(entry.cost, kCents),
                               DecimalText(CostPerCall(entry.cost, entry.calls), kCents)});
  }
  return figures;
}

}  // namespace

SummaryFigures SummaryFiguresOf(const Analysis& analysis) {
  SummaryFigures summary;
  for (const Category category : kSummaryOrder) {
    const CallTable& table = analysis.Tables[category];
    if (!table.used) continue;
    summary.categories.push_back(CategoryFiguresOf(table, category));
    summary.seconds += summary.categories.back().seconds;
  }
  const GrandTotalLine grand = GrandTotalsOf(analysis);
  summary.calls = grand.calls;
  summary.cost = DecimalText(grand.figures.cost, kCents);
  return summary;
}

}  // namespace dialsum
