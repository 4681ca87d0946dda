/*
 * Writes the analysis into the report file, one section per category. The first category that gets
 * the file open also writes the header; later ones find ReportOpen set and add just their
 * sections, until the closing lines end the report. ReportOpen and ReportSettled are shared with
 * the summary, which sets or resets them as it goes.
 */
#include <string>

#include "core/batch_failure_message.h"
#include "core/colours.h"
#include "core/dialsum.h"
#include "kit/kit.h"
#include "report/report_clock.h"
#include "report/report_layout.h"

namespace dialsum {
namespace {

constexpr std::string_view kReportQuestion = "Do you want to print to Dialsum.log (*Y/N)?";
constexpr std::string_view kVerifyAppend = "Verify Append to existing Dialsum.LOG";
constexpr std::string_view kVerifyDeletion = "Please verify deletion of Dialsum.LOG";
constexpr int kReplaceMode = 'O';

void WriteLines(ReportFile& report, const ReportLines& lines) {
  for (const std::string& line : lines) report.WriteLine(line);
}

}  // namespace

void Dialsum::WriteCategoryReport(Category category, std::string_view logName) {
  if (!ReportOpen) {
    // ReportSettled is set once a category has been listed, so a refusal at the first one holds
    // for the rest of the summary.
    if (ReportSettled || !OpenReportFile()) return;
    WriteReportHeader(logName);
  }
  WriteCategorySection(category);
}

void Dialsum::WriteReportClosing() {
  if (!Report.IsOpen()) throw Failure(kOtherFailure, std::string(kNoCallToReport));
  WriteLines(Report, ReportClosingLines(analysis));
  // In batch mode the exit sequence still writes its greeting into the file.
  if (!BatchMode) Report.Close();
}

bool Dialsum::OpenReportFile() {
  const std::filesystem::path path = kit::HostPath(kReportFileName);
  if (BatchMode) {
    Report.Open(path, ReportMode != kReplaceMode);
  } else {
    const int key = kit::MessageBar(kReportQuestion);
    if (key != kit::keys::kEnter && key != 'Y' && key != 'y') return false;
    Report.Open(path, AskToAppend());
  }
  ReportOpen = -1;
  return true;
}

bool Dialsum::AskToAppend() {
  // With a size of zero or less there is nothing to keep, so the file is replaced without a
  // question.
  if (kit::FileSize(kReportFileName) <= 0) return false;
  const int warningAttr = kit::MakeAttr(kWhite, kRed);
  if (kit::YesNoBox(1, 12, kVerifyAppend, warningAttr, kit::MouseReset())) return true;
  // Refusing both questions appends; from here only a yes to the deletion empties the file.
  return !kit::YesNoBox(1, 12, kVerifyDeletion, warningAttr, kit::MouseReset());
}

void Dialsum::WriteReportHeader(std::string_view logName) {
  WriteLines(Report, ReportHeaderLines(analysis, logName, CurrentLocalTime()));
}

void Dialsum::WriteCategorySection(Category category) {
  WriteLines(Report, CategorySectionLines(analysis, category));
}

}  // namespace dialsum
