/*
 * Writes the summary figures as CSV, a header and then a row for each entry, category by category;
 * text from the log goes through CsvField.
 */
#include "report/csv_export.h"

#include "report/export_texts.h"
#include "report/summary_figures.h"
#include "text/cp437.h"

namespace dialsum {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeader = "category,name,calls,seconds,cost,cost_per_call,currency";

}  // namespace

std::string CsvField(std::string_view logText) {
  const std::string text = cp437::GlyphsToUtf8(logText);
  // Quoting is decided on the decoded text, which is what the reader sees. A field such as 5" disk
  // becomes "5"" disk", while one without quotes, commas or line breaks stays bare.
  if (text.find_first_of("\",\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char ch : text) {
    if (ch == '"') quoted += '"';
    quoted += ch;
  }
  return quoted + '"';
}

std::string SummaryCsv(const Analysis& analysis) {
  const std::string currency = CsvField(analysis.CurrencyLabel);
  std::string csv = std::string(kHeader) + std::string(kLineEnd);
  for (const CategoryFigures& category : SummaryFiguresOf(analysis).categories) {
    for (const EntryFigures& entry : category.entries) {
      // The fields must follow the order of the names in kHeader.
      csv += std::string(CategoryWordOf(category.category)) + ',' + CsvField(entry.key) + ',' +
             std::to_string(entry.calls) + ',' + std::to_string(entry.seconds) + ',' + entry.cost +
             ',' + entry.costPerCall + ',' + currency;
      csv += kLineEnd;
    }
  }
  return csv;
}

}  // namespace dialsum
