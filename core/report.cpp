#include <string>

#include "core/categories.h"
#include "core/dialsum.h"
#include "core/report_clock.h"
#include "core/summary_templates.h"
#include "kit/kit.h"

namespace dialsum {
namespace {

constexpr std::string_view kReportQuestion = "Do you want to print to Dialsum.log (*Y/N)?";
constexpr std::string_view kVerifyAppend = "Verify Append to existing Dialsum.LOG";
constexpr std::string_view kVerifyDeletion = "Please verify deletion of Dialsum.LOG";
constexpr int kReplaceMode = 'O';
constexpr std::size_t kTimeColumn = 50;

}  // namespace

void Dialsum::WriteCategoryReport(CallTable& table, std::string_view logName, char categoryLetter) {
  if (!ReportOpen) {
    if (ReportSettled || !OpenReportFile()) return;
    WriteReportHeader(logName);
  }
  WriteCategorySection(table, categoryLetter);
}

void Dialsum::WriteReportClosing() {
  if (!Report.IsOpen()) throw Failure(kOtherFailure, "no category to report");
  const GrandTotalLine grand = GrandTotalFigures();
  Report.WriteLine("");
  Report.WriteLine(FormatLine(GrandTotalTemplate(CurrencyLabel),
                              {grand.calls, grand.figures.hours, grand.figures.minutesText,
                               grand.figures.secondsText, grand.figures.cost, grand.costPerCall}));
  Report.WriteLine(std::string(79, '='));
  // In batch mode the exit sequence still writes its greeting into the file.
  if (!BatchMode) Report.Close();
}

bool Dialsum::OpenReportFile() {
  if (BatchMode) {
    Report.Open(ReportMode != kReplaceMode);
  } else {
    const int key = kit::MessageBar(kReportQuestion);
    if (key != kit::keys::kEnter && key != 'Y' && key != 'y') return false;
    Report.Open(AskToAppend());
  }
  ReportOpen = -1;
  return true;
}

bool Dialsum::AskToAppend() {
  if (kit::FileSize(kReportFileName) <= 0) return false;
  const int warningAttr = kit::MakeAttr(kWhite, kRed);
  if (kit::YesNoBox(1, 12, kVerifyAppend, warningAttr, kit::MouseReset())) return true;
  return !kit::YesNoBox(1, 12, kVerifyDeletion, warningAttr, kit::MouseReset());
}

void Dialsum::WriteReportHeader(std::string_view logName) {
  const LocalTime now = CurrentLocalTime();
  std::string dateLine = "     Report Date: " + ReportDate(now);
  dateLine.resize(kTimeColumn - 1, ' ');
  dateLine += "Time Of Report: " + ReportTime(now);

  Report.WriteLine("");
  Report.WriteLine(dateLine);
  Report.WriteLine("");
  Report.WriteLine(std::string(27, ' ') + " Analysing: " + std::string(logName));
  Report.WriteLine("");
  Report.WriteLine(std::string(32, ' ') + "For The Period");
  Report.WriteLine("");
  Report.WriteLine(std::string(22, ' ') + StartDate + " Through " + EndDate);
  Report.WriteLine("");
}

void Dialsum::WriteCategorySection(const CallTable& table, char categoryLetter) {
  const CategoryTexts& texts = TextsOf(categoryLetter);
  Report.WriteLine("    " + std::string(texts.reportHeading));
  Report.WriteLine("");
  Report.WriteLine(FormatLine(FileHeadTemplate(), {texts.reportColumnName}));
  Report.WriteLine("");
  const int n = EntryCount(table);
  for (int row = 1; row <= n; ++row) {
    const CallEntry& entry = table.rows[row];
    const RowFiguresResult figures = RowFigures(table, row);
    Report.WriteLine(
        FormatLine(FileRowTemplate(CurrencyLabel),
                   {entry.calls, entry.key, figures.hours, figures.minutesText, figures.secondsText,
                    figures.cost, CostPerCall(figures.cost, entry.calls)}));
  }
  Report.WriteLine(std::string(77, '-'));
  const CallEntry& total = table.rows[0];
  const RowFiguresResult figures = RowFigures(table, 0);
  Report.WriteLine(
      FormatLine(FileTotalTemplate(CurrencyLabel),
                 {total.calls, texts.reportTotalLabel, figures.hours, figures.minutesText,
                  figures.secondsText, figures.cost, CostPerCall(figures.cost, total.calls)}));
  AddToGrandTotals(table);
  Report.WriteLine("");
}

}  // namespace dialsum
