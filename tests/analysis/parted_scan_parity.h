// A usage log scanned twice, by one reader and in parts, and what differs between the two
// scans, in words: the tables to the bit, the records not counted, the scan events, the
// failure and where it stopped the scan. For the tests and for the fuzzer.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "analysis/call_tables.h"
#include "analysis/failure.h"
#include "analysis/usage_log_scan.h"
#include "memory_log.h"
#include "recording_events.h"

namespace dialsum {

struct ParityWindow {
  std::string start;  // in the date-field form of the log
  std::string end;
};

struct ParityParts {
  unsigned threads = 1;  // one: the scan of one reader
  std::int64_t size = 0;
  std::int64_t overlap = 0;
};

class UnwatchedEvents : public RecordingEvents {
 public:
  bool Unwatched() const override { return true; }
};

struct ScanOutcome {
  Analysis analysis;
  UnwatchedEvents events;
  std::optional<std::pair<int, std::string>> failure;
  std::int64_t recordLine = 0;
  std::int64_t linesRead = 0;
  std::string nodeAddress;
  std::string faxNumber;
};

inline void ScanInto(ScanOutcome& outcome, std::string_view log, const ParityParts& parts,
                     const std::optional<ParityWindow>& window) {
  CreateCallTables(outcome.analysis);
  if (window) {
    outcome.analysis.WantWindow = -1;
    outcome.analysis.StartDate = window->start;
    outcome.analysis.EndDate = window->end;
  }
  UsageLogScan scan(outcome.analysis, outcome.events);
  scan.Parts.threads = parts.threads;
  if (parts.size > 0) scan.Parts.size = parts.size;
  if (parts.overlap > 0) scan.Parts.overlap = parts.overlap;
  const MemoryLog memory(log);
  try {
    scan.ReadUsageLog(memory.Path(), static_cast<std::int64_t>(log.size()));
  } catch (const Failure& failure) {
    outcome.failure.emplace(failure.Code(), failure.what());
  }
  outcome.recordLine = scan.RecordLine();
  outcome.linesRead = scan.LinesRead();
  outcome.nodeAddress = scan.Parser.NodeAddress;
  outcome.faxNumber = scan.Parser.FaxNumber;
}

// Collects the differences, each named.
class Differences {
 public:
  template <typename T>
  void Compare(std::string_view what, const T& one, const T& parted) {
    if (!(one == parted)) text_ << what << " differs\n";
  }
  void Compare(std::string_view what, const std::string& one, const std::string& parted) {
    if (one != parted) text_ << what << ": \"" << one << "\" against \"" << parted << "\"\n";
  }
  void Compare(std::string_view what, std::int64_t one, std::int64_t parted) {
    if (one != parted) text_ << what << ": " << one << " against " << parted << "\n";
  }
  std::string Text() const { return text_.str(); }

 private:
  std::ostringstream text_;
};

inline void CompareTables(Differences& differences, const Analysis& one, const Analysis& parted) {
  for (std::size_t category = 0; category < kCategoryCount; ++category) {
    const CallTable& a = one.Tables[category];
    const CallTable& b = parted.Tables[category];
    const std::string table = "table " + std::to_string(category);
    differences.Compare(table + " used", a.used, b.used);
    for (std::size_t row = 0; row < a.rows.size() && row < b.rows.size(); ++row) {
      const CallEntry& x = a.rows[row];
      const CallEntry& y = b.rows[row];
      const std::string at = table + " row " + std::to_string(row);
      differences.Compare(at + " key", x.key, y.key);
      differences.Compare(at + " number", x.entryNumber, y.entryNumber);
      differences.Compare(at + " calls", x.calls, y.calls);
      differences.Compare(at + " hours", x.hours, y.hours);
      differences.Compare(at + " minutes", x.minutes, y.minutes);
      differences.Compare(at + " seconds", x.seconds, y.seconds);
      differences.Compare(at + " cost", std::bit_cast<std::uint64_t>(x.cost),
                          std::bit_cast<std::uint64_t>(y.cost));
    }
  }
}

// Empty when the scan in parts finds what the scan of one reader finds.
inline std::string PartedScanDifferences(std::string_view log, const ParityParts& parts,
                                         const std::optional<ParityWindow>& window = {}) {
  ScanOutcome one;
  ScanInto(one, log, {}, window);
  ScanOutcome parted;
  ScanInto(parted, log, parts, window);
  Differences differences;
  CompareTables(differences, one.analysis, parted.analysis);
  const Analysis& a = one.analysis;
  const Analysis& b = parted.analysis;
  differences.Compare("currency", a.CurrencyLabel, b.CurrencyLabel);
  differences.Compare("last date", a.LastDate, b.LastDate);
  differences.Compare("start date", a.StartDate, b.StartDate);
  differences.Compare("end date", a.EndDate, b.EndDate);
  differences.Compare("window on", std::int64_t{a.WindowOn}, std::int64_t{b.WindowOn});
  differences.Compare("log processed", std::int64_t{a.LogProcessed}, std::int64_t{b.LogProcessed});
  differences.Compare("records not counted listed", a.NotCounted.listed, b.NotCounted.listed);
  differences.Compare("records not counted by reason", a.NotCounted.counts, b.NotCounted.counts);
  // Once the list is full, a scan in parts does not tell each call it drops for a full table.
  const auto toldOf = [](const UnwatchedEvents& events) {
    auto told = events.notCounted;
    std::erase_if(told, [](const auto& event) {
      return event.second == NotCountedReason::kTableFull;
    });
    return told;
  };
  differences.Compare("not-counted events", toldOf(one.events), toldOf(parted.events));
  differences.Compare("failure", one.failure, parted.failure);
  differences.Compare("record line", one.recordLine, parted.recordLine);
  differences.Compare("lines read", one.linesRead, parted.linesRead);
  // A scan that failed is not gone on from: the address and fax number it ends with are not
  // kept by a scan in parts.
  if (!one.failure) {
    differences.Compare("node address", one.nodeAddress, parted.nodeAddress);
    differences.Compare("fax number", one.faxNumber, parted.faxNumber);
  }
  return differences.Text();
}

}  // namespace dialsum
