// The scan of a usage log: from its first dated line, or the first line of the date window,
// every line whose message opens a call record is handed to its parser, up to the end of the
// window or of the log. What it finds goes into the Analysis; what happens on the way is told
// to the scan events.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <thread>

#include "analysis/analysis.h"
#include "analysis/analysis_sink.h"
#include "analysis/log_part.h"
#include "analysis/parted_scan.h"
#include "analysis/record_parser.h"
#include "analysis/scan_events.h"
#include "analysis/usage_log_reader.h"

namespace dialsum {

class UsageLogScan {
 public:
  UsageLogScan(Analysis& analysis, ScanEvents& events)
      : Sink(analysis, events), Parser(Log, Sink), analysis_(analysis), events_(events) {}
  UsageLogScan(const UsageLogScan&) = delete;
  UsageLogScan& operator=(const UsageLogScan&) = delete;

  // Reads the log of logSize bytes and files its calls, ending in FinishScan; a failure leaves
  // as Failure, with what was filed before it kept, and the log open unless it was read in
  // parts.
  void ReadUsageLog(const std::filesystem::path& log, std::int64_t logSize);
  // firstStep 2 is where a scan goes on after a failure.
  void FinishScan(int firstStep = 1);
  static bool IsDatedLine(std::string_view line);

  // The lines read, and the line that opened the record a parser has in hand, 0 when none:
  // where a failure that ends the scan inside a record began.
  std::int64_t LinesRead() const { return partsEnd_ ? partsEnd_->linesRead : Log.LinesRead(); }
  std::int64_t RecordLine() const {
    return partsEnd_ ? partsEnd_->recordLine : Parser.RecordLine();
  }

  // A log more than twice the size of a part is read in parts, on threads of their own, when
  // nobody watches the scan and there is more than one thread. Three threads and parts of
  // 192 KiB keep the memory of a run within about half a megabyte of one reader's.
  struct {
    std::int64_t size = std::int64_t{3} << 16;
    std::int64_t overlap = 2048;
    unsigned threads = std::min(std::thread::hardware_concurrency(), 3u);
  } Parts;

  UsageLogReader Log;
  AnalysisSink Sink;    // files into the analysis
  RecordParser Parser;  // reads from Log and files into Sink, so it comes after both

 private:
  // The window's first line into CurrentLine; gives where the scan stands before it.
  PartState FindWindowStart();
  void ReadRecords();
  void ReadInParts(const std::filesystem::path& log, const PartState& firstLine);

  Analysis& analysis_;
  ScanEvents& events_;
  std::optional<PartedScanEnd> partsEnd_;  // where the last scan read in parts ended
};

// A scan without a window, or with a window that has no end date, covers the period up to the
// last date it read.
void EndPeriodAtLastDate(Analysis& analysis);

}  // namespace dialsum
