// The program: the session's state and routines, around the analysis it owns. The routines
// are grouped into files by subject: startup.cpp, command_line.cpp, scan.cpp, summary.cpp,
// report.cpp, failures.cpp, title.cpp, export_run.cpp.
#pragma once

#include <exception>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/failure.h"
#include "analysis/usage_log_scan.h"
#include "core/export_run.h"
#include "core/scan_screen.h"
#include "report/report_file.h"

namespace dialsum {

class Dialsum {
 public:
  // ---- startup.cpp ------------------------------------------------------------------------
  // Runs the program for a command tail and gives the exit status.
  int StartUp(std::string_view commandTail);
  // Ends only through ExitProgram.
  [[noreturn]] void MainLoop();
  // Empties the analysis for a new log or a new window; the report is to be settled again.
  void ResetAnalysis();

  // ---- command_line.cpp -------------------------------------------------------------------
  static std::vector<std::string> SplitCommandLine(std::string_view commandTail, int maxWords = 4);
  // The batch words: the usage-log name and the option words.
  void ApplyOptions(const std::vector<std::string>& words);

  // ---- scan.cpp ---------------------------------------------------------------------------
  // A cost summary: the date-window question, the scan when the log must be read, and the
  // summary, with failures handled on the way.
  void ScanUsageLog();
  // The scan of the log named LogName, on this program's screen; failures leave as Failure.
  void ReadUsageLog();
  // firstStep 2 is where the failure handler continues.
  void FinishScan(int firstStep = 1);

  // ---- summary.cpp ------------------------------------------------------------------------
  void ShowSummary();
  void ShowHeader(std::string_view logName);
  void ListCategory(Category category, std::string_view logName);
  void OpenSummaryBox(Category category);
  // The rows 1 to n, page by page.
  void ShowPages(const CallTable& table, int n);
  static int PageSize();

  // ---- report.cpp -------------------------------------------------------------------------
  void WriteCategoryReport(Category category, std::string_view logName);
  void WriteReportClosing();
  // Asks in interactive mode, then opens the report file; false when the answer is no.
  bool OpenReportFile();
  // The "Verify" questions over an existing report: true appends, false replaces.
  bool AskToAppend();
  void WriteReportHeader(std::string_view logName);
  void WriteCategorySection(Category category);

  // ---- failures.cpp -----------------------------------------------------------------------
  // Reports a failure; returns when the summary is to follow (continue), throws ExitRequest
  // when the run ends.
  void HandleFailure(const Failure& failure);
  [[noreturn]] void ExitProgram();
  // Exit statuses of a batch run beyond 0, the report written with its closing lines.
  static constexpr int kExitFailureReported = 1;
  static constexpr int kExitLogNotFound = 2;
  // FinishScan from firstStep on, on the way to the summary after a failure.
  void FinishScanAfterFailure(int firstStep);
  void ShowLogNotFound();
  void ReportLogNotFound();
  void ReportBatchFailure(const Failure& failure);
  // The batch failure in one line on standard error, besides the report file's.
  void SayBatchFailure(const Failure& failure) const;
  // "dialsum: " and the failure's own words on standard error.
  static void SayFailure(const std::exception& failure);
  // A failure of the handler's own report writing: said on standard error unless it was said
  // already, and the run ends.
  [[noreturn]] void AbandonRun(const Failure& failure, bool alreadySaid = false);

  // ---- export_run.cpp ---------------------------------------------------------------------
  // Runs the analysis of a batch run for a command tail and writes it to out in that form, in
  // place of the report file; never shows the screen. Gives the exit status of a batch run.
  int RunExport(ExportForm form, std::string_view commandTail, std::ostream& out);

  // ---- title.cpp --------------------------------------------------------------------------
  void ShowTitle(int colourFlag);

  // ---- State ------------------------------------------------------------------------------
  std::string VersionLabel = "V 1.07";
  int ReportMode = 'A';
  int BatchMode = 0;
  std::string LogName = "Terminat.Log";
  std::string CurrentDir;
  int ColourDisplay = 0;
  // Nobody sees the screen: a batch run without a terminal.
  bool ScreenUnseen = false;

  Analysis analysis;
  ScanScreen scanScreen{BatchMode, LogName, ScreenUnseen};
  UsageLogScan scan{analysis, scanScreen};

  // Summary and report state.
  int ReportOpen = 0;
  int ReportSettled = 0;
  ReportFile Report;

  // Failure handling state.
  int ExitStatus = 0;
  int ShortageRetries = 0;
};

}  // namespace dialsum
