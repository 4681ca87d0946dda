/*
 * Builds the report's text from an analysis as lists of lines, without writing them anywhere. The
 * header, the category sections and the closing are made independently, and the line templates
 * decide the columns. A section and the closing take their figures from the tables, so summarising
 * must come first.
 */
#include "report/report_layout.h"

#include "analysis/totals.h"
#include "report/category_report_texts.h"
#include "report/summary_templates.h"
#include "report/table_row_line.h"

namespace dialsum {
namespace {

constexpr std::size_t kTimeColumn = 50;

}  // namespace

ReportLines ReportHeaderLines(const Analysis& analysis, std::string_view logName,
                              const LocalTime& now) {
  std::string dateLine = "     Report Date: " + ReportDate(now);
  // Columns count from 1, so padding to 49 characters makes the time start in column 50.
  dateLine.resize(kTimeColumn - 1, ' ');
  dateLine += "Time Of Report: " + ReportTime(now);
  return {"", dateLine,
          "", std::string(27, ' ') + " Analysing: " + std::string(logName),
          "", std::string(32, ' ') + "For The Period",
          "", std::string(22, ' ') + analysis.StartDate + " Through " + analysis.EndDate,
          ""};
}

ReportLines CategorySectionLines(const Analysis& analysis, Category category) {
  const CategoryReportTexts& texts = ReportTextsOf(category);
  const CallTable& table = analysis.Tables[category];
  const std::string& currency = analysis.CurrencyLabel;
  ReportLines lines{"    " + std::string(texts.heading), "",
                    FormatLine(FileHeadTemplate(), {texts.columnName}), ""};
  const int n = EntryCount(table);
  const LineTemplate rowTemplate = FileRowTemplate(currency);
  // Entries start at row 1. An empty table skips the loop but still gets its heading and total
  // line.
  for (int row = 1; row <= n; ++row) {
    lines.push_back(TableRowLine(rowTemplate, table, row, table.rows[row].key));
  }
  lines.push_back(std::string(77, '-'));
  // Row 0 stands for the table's total, shown under the category's own label instead of a key.
  lines.push_back(TableRowLine(FileTotalTemplate(currency), table, 0, texts.totalLabel));
  lines.push_back("");
  return lines;
}

ReportLines ReportClosingLines(const Analysis& analysis) {
  const GrandTotalLine grand = GrandTotalsOf(analysis);
  return {"",
          FormatLine(GrandTotalTemplate(analysis.CurrencyLabel),
                     {grand.calls, grand.figures.hours, grand.figures.minutesText,
                      grand.figures.secondsText, grand.figures.cost, grand.costPerCall}),
          std::string(79, '=')};
}

}  // namespace dialsum
