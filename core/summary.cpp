#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "core/categories.h"
#include "core/centred_column.h"
#include "core/dialsum.h"
#include "core/key_wait.h"
#include "core/summary_templates.h"
#include "kit/kit.h"
#include "text/basic_text.h"

namespace dialsum {
namespace {

constexpr int kListTop = 11;
constexpr int kListColumn = 4;
constexpr int kListWidth = 75;

void ClearInSummaryColours() {
  kit::SetColours(Dialsum::kYellow, Dialsum::kBlue);
  kit::ClearScreen();
}

void CloseWindows(int count) {
  for (int window = 0; window < count; ++window) kit::CloseWindow(2);
}

// A cost sum too large for a double is a failure, as it is when the calls are recorded.
double AddCost(double sum, double cost) {
  const double total = sum + cost;
  if (!std::isfinite(total)) throw Failure(kOtherFailure, "cost total too large");
  return total;
}

// The category total row is collected once after a reset, in the listed order; it is only
// stored once complete, so a failure on the way leaves it to be collected again.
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

}  // namespace

double CostPerCall(double cost, std::int64_t calls) {
  return calls == 0 ? 0.0 : cost / static_cast<double>(calls);
}

void Dialsum::ShowSummary() {
  ClearInSummaryColours();
  ReportOpen = 0;
  Grand = GrandTotals{};
  bool firstCategory = true;
  for (const CategoryTexts& texts : kSummaryOrder) {
    if (!firstCategory) ClearInSummaryColours();
    firstCategory = false;
    CallTable& table = Tables[texts.category];
    if (table.used) ListCategory(table, LogName, texts.letter);
  }
  if (BatchMode || ReportOpen) WriteReportClosing();
  ClearInSummaryColours();
}

void Dialsum::ShowHeader(std::string_view logName) {
  kit::ClearScreen();
  const int headerAttr = kit::MakeAttr(kWhite, kCyan);
  kit::OpenWindow(1, 15, 5, 51, headerAttr, kit::kDoubleFrame, 0, 1);
  kit::FastPrint(2, 21, "Dialsum Phone Expense Analysis " + VersionLabel, headerAttr);
  // A name too long to centre starts at the left edge.
  const std::string usingLine = "Using " + std::string(logName);
  kit::FastPrint(3, std::max(1, CentredColumn(usingLine)), usingLine,
                 kit::MakeAttr(kMagenta, kCyan));
}

void Dialsum::ListCategory(CallTable& table, std::string_view logName, char categoryLetter) {
  int windowsOpen = 0;
  try {
    if (!BatchMode) {
      ShowHeader(logName);
      ++windowsOpen;
    }
    const bool collect = table.rows[0].calls == 0;
    const int n = EntryCount(table);
    SortByCalls(table, n);
    if (collect) CollectCategoryTotal(table, n);
    OpenSummaryBox(categoryLetter);
    ++windowsOpen;
    ShowPages(table, n);
    WriteCategoryReport(table, logName, categoryLetter);
  } catch (const Failure&) {
    // The failure handler clears the screen; the boxes must not stay on the kit's window stack.
    CloseWindows(windowsOpen);
    throw;
  } catch (const std::bad_alloc&) {
    CloseWindows(windowsOpen);
    throw;
  }
  CloseWindows(windowsOpen);
  ReportSettled = -1;
}

void Dialsum::OpenSummaryBox(char categoryLetter) {
  const CategoryTexts& texts = TextsOf(categoryLetter);
  const int boxAttr = kit::MakeAttr(kWhite, kMagenta);
  kit::OpenWindow(6, 2, PageSize() + 6, 78, boxAttr, kit::kDoubleFrame, 0, 1);
  kit::FastPrint(7, 33, "For The Period", boxAttr);
  kit::FastPrint(8, 23, StartDate + " Through " + EndDate, boxAttr);
  kit::FastPrint(9, texts.screenHeadingColumn, texts.screenHeading, boxAttr);
  kit::FastPrint(10, 3, texts.screenColumnLine, boxAttr);
}

void Dialsum::ShowPages(const CallTable& table, int n) {
  const int pageSize = PageSize();
  const int pages = (n + pageSize - 1) / pageSize;
  kit::SetColours(kYellow, kMagenta);
  const int printAttr = kit::MakeAttr(kYellow, kMagenta);
  for (int page = 1; page <= pages; ++page) {
    int line = kListTop;
    for (int row = (page - 1) * pageSize + 1; row <= std::min(page * pageSize, n); ++row) {
      const CallEntry& entry = table.rows[row];
      const RowFiguresResult figures = RowFigures(table, row);
      kit::FastPrint(
          line++, kListColumn,
          FormatLine(ScreenRowTemplate(CurrencyLabel),
                     {entry.calls, entry.key, figures.hours, figures.minutesText,
                      figures.secondsText, figures.cost, CostPerCall(figures.cost, entry.calls)}),
          printAttr);
    }
    if (!BatchMode) kit::MessageBar(kHitAnyKey);
    if (page < pages) {
      for (int row = kListTop; row < kListTop + pageSize; ++row) {
        kit::FastPrint(row, kListColumn, std::string(kListWidth, ' '), printAttr);
      }
    }
  }
}

// A Shell sort whose exchanges, and so the order of rows with equal calls, are part of what
// the summary shows.
void Dialsum::SortByCalls(CallTable& table, int n) {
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

int Dialsum::EntryCount(const CallTable& table) {
  std::int64_t highest = 0;
  for (std::size_t row = 1; row < table.rows.size(); ++row) {
    highest = std::max(highest, basic::RoundHalfEven(basic::Val(table.rows[row].entryNumber)));
  }
  const auto lastRow = static_cast<std::int64_t>(table.rows.empty() ? 0 : table.rows.size() - 1);
  return static_cast<int>(std::min(highest, lastRow));
}

int Dialsum::PageSize() {
  switch (kit::ScreenRows()) {
    case 30:
      return 17;
    case 43:
      return 30;
    case 50:
      return 37;
    default:
      return 12;
  }
}

RowFiguresResult Dialsum::RowFigures(const CallTable& table, int row) const {
  const CallEntry& entry = table.rows[row];
  std::int64_t hours = entry.hours;
  std::int64_t minutes = entry.minutes;
  std::int64_t seconds = entry.seconds;
  CarryTime(hours, minutes, seconds);
  return {hours, TwoDigits(minutes), TwoDigits(seconds), entry.cost};
}

void Dialsum::CarryTime(std::int64_t& hours, std::int64_t& minutes, std::int64_t& seconds) {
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

void Dialsum::AddToGrandTotals(const CallTable& table) {
  const RowFiguresResult figures = RowFigures(table, 0);
  Grand.calls += table.rows[0].calls;
  Grand.cost = AddCost(Grand.cost, figures.cost);
  Grand.hours += figures.hours;
  Grand.minutes += basic::RoundHalfEven(basic::Val(figures.minutesText));
  Grand.seconds += basic::RoundHalfEven(basic::Val(figures.secondsText));
}

Dialsum::GrandTotalLine Dialsum::GrandTotalFigures() {
  CarryTime(Grand.hours, Grand.minutes, Grand.seconds);
  return {Grand.calls,
          {Grand.hours, TwoDigits(Grand.minutes), TwoDigits(Grand.seconds), Grand.cost},
          CostPerCall(Grand.cost, Grand.calls)};
}

}  // namespace dialsum
