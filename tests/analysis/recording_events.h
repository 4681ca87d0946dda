// Scan events as a test sees them: each one recorded, the window's dates left as given.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/scan_events.h"

namespace dialsum {

// Counts the events that carry nothing and appends the others in the order they arrive, so a test
// can compare whole sequences.
class RecordingEvents : public ScanEvents {
 public:
  void DatedLineBeforeWindow() override { ++datedLinesBeforeWindow; }
  // An override may change the two unnamed strings; leaving them alone keeps the window the test
  // set.
  void WindowWanted(std::string_view firstDate, std::string&, std::string&) override {
    windowFirstDates.emplace_back(firstDate);
  }
  void ScanStarted() override { ++scansStarted; }
  void ProgressChanged(int percent) override { percents.push_back(percent); }
  void ScanFinished() override { ++scansFinished; }
  void TableFull(std::string_view key, std::string_view label) override {
    // Builds strings from the views, which need not outlive the call.
    tablesFull.emplace_back(key, label);
  }
  void RecordNotCounted(std::int64_t openingLine, NotCountedReason reason) override {
    notCounted.emplace_back(openingLine, reason);
  }

  // Nothing here is cleared between scans, so a second scan adds to the first.
  int datedLinesBeforeWindow = 0;
  std::vector<std::string> windowFirstDates;
  int scansStarted = 0;
  std::vector<int> percents;
  int scansFinished = 0;
  std::vector<std::pair<std::string, std::string>> tablesFull;
  std::vector<std::pair<std::int64_t, NotCountedReason>> notCounted;
};

}  // namespace dialsum
