/*
 * Shows the cost summary category by category and passes each one on to the report. ShowSummary
 * walks the categories in their fixed order and skips those whose table is unused; ListCategory
 * opens the windows, has the table summarised, pages through its rows, calls for the report
 * section and closes the windows again.
 */
#include <algorithm>
#include <new>
#include <string>

#include "analysis/totals.h"
#include "core/category_screen_texts.h"
#include "core/centred_column.h"
#include "core/colours.h"
#include "core/dialsum.h"
#include "core/key_wait.h"
#include "kit/kit.h"
#include "report/summary_templates.h"
#include "report/table_row_line.h"

namespace dialsum {
namespace {

constexpr int kListTop = 11;
constexpr int kListColumn = 4;
constexpr int kListWidth = 75;

void ClearInSummaryColours() {
  kit::SetColours(kYellow, kBlue);
  kit::ClearScreen();
}

void CloseWindows(int count) {
  for (int window = 0; window < count; ++window) kit::CloseWindow(2);
}

}  // namespace

void Dialsum::ShowSummary() {
  ClearInSummaryColours();
  // Each showing starts with no report open, also when ScanUsageLog repeats the summary after a
  // handled failure.
  ReportOpen = 0;
  bool firstCategory = true;
  for (const Category category : kSummaryOrder) {
    if (!firstCategory) ClearInSummaryColours();
    firstCategory = false;
    if (analysis.Tables[category].used) ListCategory(category, LogName);
  }
  // In batch mode the closing is called even when no category was listed; with no file open it
  // throws.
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

void Dialsum::ListCategory(Category category, std::string_view logName) {
  // Counts the windows opened so far, 0 to 2, so that a failure at any step closes just those.
  int windowsOpen = 0;
  try {
    if (!BatchMode) {
      ShowHeader(logName);
      ++windowsOpen;
    }
    const int n = SummariseCategory(analysis.Tables[category]);
    // Without a terminal nobody sees the summary's pages: only the report is written.
    if (!ScreenUnseen) {
      OpenSummaryBox(category);
      ++windowsOpen;
      ShowPages(analysis.Tables[category], n);
    }
    WriteCategoryReport(category, logName);
  } catch (const Failure&) {
    // The failure handler clears the screen; the boxes must not stay on the kit's window stack.
    CloseWindows(windowsOpen);
    throw;
  } catch (const std::bad_alloc&) {
    CloseWindows(windowsOpen);
    throw;
  }
  CloseWindows(windowsOpen);
  // Reached only when the category ran to its end; after a failure the repeated summary may ask
  // about the report again.
  ReportSettled = -1;
}

void Dialsum::OpenSummaryBox(Category category) {
  const CategoryScreenTexts& texts = ScreenTextsOf(category);
  const int boxAttr = kit::MakeAttr(kWhite, kMagenta);
  // The six rows beyond the page are two of frame and four of headings. With 12 lines the box
  // covers rows 6 to 23 and the list rows 11 to 22.
  kit::OpenWindow(6, 2, PageSize() + 6, 78, boxAttr, kit::kDoubleFrame, 0, 1);
  kit::FastPrint(7, 33, "For The Period", boxAttr);
  kit::FastPrint(8, 23, analysis.StartDate + " Through " + analysis.EndDate, boxAttr);
  kit::FastPrint(9, texts.headingColumn, texts.heading, boxAttr);
  kit::FastPrint(10, 3, texts.columnLine, boxAttr);
}

void Dialsum::ShowPages(const CallTable& table, int n) {
  const int pageSize = PageSize();
  // Rounds up: 25 rows at 12 a page give (25 + 11) / 12 = 3 pages. No rows give no page and no
  // wait for a key.
  const int pages = (n + pageSize - 1) / pageSize;
  kit::SetColours(kYellow, kMagenta);
  const int printAttr = kit::MakeAttr(kYellow, kMagenta);
  const LineTemplate rowTemplate = ScreenRowTemplate(analysis.CurrencyLabel);
  for (int page = 1; page <= pages; ++page) {
    int line = kListTop;
    // Table rows count from 1; page 3 of those 25 rows runs from 25 to min(36, 25), a single row.
    for (int row = (page - 1) * pageSize + 1; row <= std::min(page * pageSize, n); ++row) {
      kit::FastPrint(line++, kListColumn,
                     TableRowLine(rowTemplate, table, row, table.rows[row].key), printAttr);
    }
    if (!BatchMode) kit::MessageBar(kHitAnyKey);
    // The next page may be shorter, so the old rows are blanked first. The last page stays until
    // its window is closed.
    if (page < pages) {
      for (int row = kListTop; row < kListTop + pageSize; ++row) {
        kit::FastPrint(row, kListColumn, std::string(kListWidth, ' '), printAttr);
      }
    }
  }
}

// The three listed heights leave 13 rows for header, headings and frame; any other height gets 12
// lines, which suits 25 rows.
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

}  // namespace dialsum
