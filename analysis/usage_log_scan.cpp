#include "analysis/usage_log_scan.h"

#include <optional>

#include "analysis/calendar_date.h"
#include "analysis/dated_line.h"
#include "analysis/failure.h"
#include "analysis/parted_scan.h"
#include "analysis/progress_percent.h"
#include "text/basic_text.h"

namespace dialsum {

void UsageLogScan::ReadUsageLog(const std::filesystem::path& log, std::int64_t logSize) {
  analysis_.LogSize = logSize;
  partsEnd_.reset();
  Log.Open(log);
  const PartState firstLine = FindWindowStart();
  events_.ScanStarted();
  if (events_.Unwatched() && Parts.threads > 1 && logSize - firstLine.offset >= 2 * Parts.size) {
    ReadInParts(log, firstLine);
  } else {
    ReadRecords();
  }
  FinishScan();
}

// The first line of the window: the first dated line on or after its start.
PartState UsageLogScan::FindWindowStart() {
  std::string_view& line = Parser.CurrentLine;
  std::optional<WindowBound> windowStart;
  std::int64_t lineAt = 0;
  for (;;) {
    lineAt = Log.Offset();
    Parser.ReadNextLine();
    if (!IsDatedLine(line)) continue;
    events_.DatedLineBeforeWindow();
    KeepDateField(analysis_.LastDate, line);
    if (analysis_.StartDate.size() < 2 || (!analysis_.WantWindow && !analysis_.WindowOn)) {
      analysis_.StartDate = analysis_.LastDate;
    }
    if (analysis_.WantWindow) {
      events_.WindowWanted(analysis_.LastDate, analysis_.StartDate, analysis_.EndDate);
      analysis_.WindowOn = -1;
    }
    analysis_.WantWindow = 0;
    if (!analysis_.WindowOn) break;
    if (!windowStart) windowStart.emplace(analysis_.StartDate);
    if (windowStart->ReachedBy(analysis_.LastDate)) break;
  }
  return {lineAt, Log.LinesRead() - 1, Parser.NodeAddress, Parser.FaxNumber, analysis_.LastDate};
}

// From the line in hand up to the end: the first dated line on or after the end date.
void UsageLogScan::ReadRecords() {
  std::string_view& line = Parser.CurrentLine;
  WindowBound windowEnd(analysis_.EndDate);
  ProgressPercent progress(analysis_.LogSize);
  int percentShown = 0;
  for (bool firstPass = true;; firstPass = false) {
    if (Log.AtEnd()) break;
    // The box changes only with the percent.
    if (const int percent = progress.Of(Log.CharsRead()); percent != percentShown) {
      events_.ProgressChanged(percent);
      percentShown = percent;
    }
    if (!firstPass) {
      Parser.ReadNextLine();
      if (!IsDatedLine(line)) continue;
      KeepDateField(analysis_.LastDate, line);
      if (analysis_.WindowOn && windowEnd.ReachedBy(analysis_.LastDate)) break;
    }
    Parser.ParseRecords();
  }
}

void UsageLogScan::ReadInParts(const std::filesystem::path& log, const PartState& firstLine) {
  const PartedScan scan{{log, analysis_.WindowOn != 0, analysis_.EndDate, Parts.overlap},
                        Parts.size,
                        Parts.threads};
  PartedScanEnd& end = partsEnd_.emplace();
  // The parts read the log from the window's first line on, each with a reader of its own.
  Log.CloseAndFree();
  // Where the parts left the scan, as one reader would have left it.
  try {
    ReadRecordsInParts(scan, firstLine, analysis_.LogSize, Sink, end);
  } catch (...) {
    analysis_.LastDate = end.lastDate;
    throw;
  }
  analysis_.LastDate = end.lastDate;
  Parser.NodeAddress = end.nodeAddress;
  Parser.FaxNumber = end.faxNumber;
}

void UsageLogScan::FinishScan(int firstStep) {
  if (firstStep <= 1) EndPeriodAtLastDate(analysis_);
  events_.ScanFinished();
  Log.Close();
  analysis_.LogProcessed = -1;
}

void EndPeriodAtLastDate(Analysis& analysis) {
  if (!analysis.WindowOn || analysis.EndDate.empty()) analysis.EndDate = analysis.LastDate;
}

bool UsageLogScan::IsDatedLine(std::string_view line) {
  if (static_cast<std::int64_t>(line.size()) < kMessageColumn) return false;
  // A day written as a blank or a digit and a digit, as every dated line has it, is read here;
  // anything else as a number is read.
  const char tens = line[0];
  const char units = line[1];
  if (HasDayDigits(tens, units)) {
    return tens > '0' || units > '0';
  }
  return basic::Val(basic::Left(line, 2)) != 0.0;
}

}  // namespace dialsum
