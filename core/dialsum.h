// The main module of Dialsum: its state and its routines. The routines are grouped into files
// by subject: startup.cpp, command_line.cpp, call_tables.cpp, scan.cpp, parsers.cpp,
// summary.cpp, report.cpp, failures.cpp, title.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "core/report_file.h"
#include "core/usage_log_reader.h"

namespace dialsum {

// Categories in the order their tables are created.
enum Category { kBbs = 0, kNode, kVoice, kFax, kManual, kCategoryCount };

struct CallEntry {
  std::string key;
  std::string entryNumber;  // the row's number as decimal text once claimed; empty while free
  std::int64_t calls = 0;
  std::int64_t hours = 0;    // time parts are summed separately and carried only when printed
  std::int64_t minutes = 0;
  std::int64_t seconds = 0;
  double cost = 0.0;
};

struct CallTable {
  std::vector<CallEntry> rows;  // rows 0 .. MaxEntries; row 0 holds the category total
  bool used = false;            // a call of this category reached its recording step
};

// The totals of one report.
struct GrandTotals {
  std::int64_t calls = 0;
  std::int64_t hours = 0;
  std::int64_t minutes = 0;
  std::int64_t seconds = 0;
  double cost = 0.0;
};

// The figures of one table row as they are printed: time carried, minutes and seconds as two
// digits.
struct RowFiguresResult {
  std::int64_t hours = 0;
  std::string minutesText;
  std::string secondsText;
  double cost = 0.0;
};

// Trims blanks at both ends and shrinks each run of blanks to one. The length is its size().
std::string SqueezeSpaces(std::string_view text);
// The same into a text whose room is kept; text must not be a view into out.
void AssignSqueezed(std::string& out, std::string_view text);

// The cost divided by the calls; 0 when there are no calls.
double CostPerCall(double cost, std::int64_t calls);

class Dialsum {
 public:
  // Colour numbers.
  static constexpr int kBlack = 0;
  static constexpr int kBlue = 1;
  static constexpr int kGreen = 2;
  static constexpr int kCyan = 3;
  static constexpr int kRed = 4;
  static constexpr int kMagenta = 5;
  static constexpr int kBrown = 6;
  static constexpr int kYellow = 14;
  static constexpr int kWhite = 15;

  // ---- startup.cpp ------------------------------------------------------------------------
  // Runs the program for a command tail and gives the exit status.
  int StartUp(std::string_view commandTail);
  // Ends only through ExitProgram.
  [[noreturn]] void MainLoop();

  // ---- command_line.cpp -------------------------------------------------------------------
  static std::vector<std::string> SplitCommandLine(std::string_view commandTail, int maxWords = 4);
  // The batch words: the usage-log name and the option words.
  void ApplyOptions(const std::vector<std::string>& words);

  // ---- call_tables.cpp --------------------------------------------------------------------
  void CreateCallTables();
  // Row 1 .. MaxEntries, or 0 when the table is full.
  int FindOrAddEntry(CallTable& table, std::string_view key, std::string_view label);
  void RecordCall(CallTable& table, int row, int hours, int minutes, int seconds, double cost);
  void ShowTableFull(std::string_view key, std::string_view label);
  void ResetAnalysis();

  // ---- scan.cpp ---------------------------------------------------------------------------
  // A cost summary: the date-window question, the scan when the log must be read, and the
  // summary, with failures handled on the way.
  void ScanUsageLog();
  // Steps 4-19 of the scan, ending in FinishScan; failures leave as Failure.
  void ReadUsageLog();
  // firstStep 2 is where the failure handler continues.
  void FinishScan(int firstStep = 1);
  // The next line of the log into CurrentLine, counted in CharsRead.
  void ReadNextLine() {
    CurrentLine = Log.NextLine();
    CharsRead += static_cast<std::int64_t>(CurrentLine.size());
  }
  static bool IsDatedLine(std::string_view line);
  // Hands the line in hand to its parser, and each line a parser stops at to the next one.
  void DispatchRecords();
  std::string ProgressTitle() const;

  // ---- parsers.cpp ------------------------------------------------------------------------
  enum class ParseEnd { kDone, kGivenUp, kRedispatch };
  ParseEnd ParseDialledCall();
  ParseEnd ParseVoiceCall();
  ParseEnd ParseManualCall();
  ParseEnd ParseNodeCall();
  ParseEnd ParseFaxCall();
  // What ended a node call's wait for the connection.
  enum class NodeWait { kConnected, kCallingAgain, kGivenUp, kRedispatch };
  NodeWait AwaitConnection();
  void ParseCostLine();
  // The recording step common to every parser.
  ParseEnd RecordParsedCall(Category category, std::string_view key);
  // SqueezeSpaces of a text, as a view: into the text itself when no run of blanks stands
  // inside it, else into SqueezeRoom.
  std::string_view Squeezed(std::string_view text);

  // ---- summary.cpp ------------------------------------------------------------------------
  void ShowSummary();
  void ShowHeader(std::string_view logName);
  void ListCategory(CallTable& table, std::string_view logName, char categoryLetter);
  void OpenSummaryBox(char categoryLetter);
  // The rows 1 to n, page by page.
  void ShowPages(const CallTable& table, int n);
  static void SortByCalls(CallTable& table, int n);
  static int EntryCount(const CallTable& table);
  static int PageSize();
  RowFiguresResult RowFigures(const CallTable& table, int row) const;
  static void CarryTime(std::int64_t& hours, std::int64_t& minutes, std::int64_t& seconds);
  void AddToGrandTotals(const CallTable& table);
  struct GrandTotalLine {
    std::int64_t calls;
    RowFiguresResult figures;
    double costPerCall;
  };
  GrandTotalLine GrandTotalFigures();

  // ---- report.cpp -------------------------------------------------------------------------
  void WriteCategoryReport(CallTable& table, std::string_view logName, char categoryLetter);
  void WriteReportClosing();
  // Asks in interactive mode, then opens the report file; false when the answer is no.
  bool OpenReportFile();
  // The "Verify" questions over an existing report: true appends, false replaces.
  bool AskToAppend();
  void WriteReportHeader(std::string_view logName);
  void WriteCategorySection(const CallTable& table, char categoryLetter);

  // ---- failures.cpp -----------------------------------------------------------------------
  // Reports a failure; returns when the summary is to follow (continue), throws ExitRequest
  // when the run ends.
  void HandleFailure(const Failure& failure);
  [[noreturn]] void ExitProgram();
  // Exit statuses of a batch run beyond 0, the report written with its closing lines.
  static constexpr int kExitFailureReported = 1;
  static constexpr int kExitLogNotFound = 2;
  // FinishScan from its second step, on the way to the summary after a failure.
  void FinishScanAfterFailure();
  void ShowLogNotFound();
  void ReportLogNotFound();
  void ReportBatchFailure(const Failure& failure);
  // A failure of the handler's own report writing: said on standard error, the run ends.
  [[noreturn]] void AbandonRun(const Failure& failure);

  // ---- title.cpp --------------------------------------------------------------------------
  void ShowTitle(int colourFlag);

  // ---- State ------------------------------------------------------------------------------
  std::string VersionLabel = "V 1.07";
  int MaxEntries = 50;
  int ReportMode = 'A';
  int BatchMode = 0;
  std::string LogName = "Terminat.Log";
  std::string CurrentDir;
  std::string StartDate;
  std::string EndDate;
  int WantWindow = 0;
  int ColourDisplay = 0;

  std::array<CallTable, kCategoryCount> Tables;

  // Scan state.
  int WindowOn = 0;
  int LogProcessed = 0;
  std::int64_t CharsRead = 0;
  std::int64_t LogSize = 0;
  std::string_view CurrentLine;  // the line in hand, a view into the reader's block
  std::string LastDate;
  UsageLogReader Log;

  // Parser state.
  std::string CurrencyLabel;
  std::string NodeAddress;
  std::string FaxNumber;
  std::string CallKey;
  int CallHours = 0;
  int CallMinutes = 0;
  int CallSeconds = 0;
  double CallCost = 0.0;
  // Room for the texts a record is read into, kept from record to record.
  std::string DialText;
  std::string SqueezeRoom;
  std::string AmountText;
  std::string FieldText;

  // Summary and report state.
  GrandTotals Grand;
  int ReportOpen = 0;
  int ReportSettled = 0;
  ReportFile Report;

  // Failure handling state.
  int ExitStatus = 0;
  int ShortageRetries = 0;
};

}  // namespace dialsum
