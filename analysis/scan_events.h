// What a scan of the usage log tells as it goes, at the points where the program shows it:
// the program draws the date dialogue, the progress box and the table-full window; a run
// that nobody watches does nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/not_counted.h"

namespace dialsum {

class ScanEvents {
 public:
  virtual ~ScanEvents() = default;

  // A dated line was read while the scan looks for the first line of the window.
  virtual void DatedLineBeforeWindow() = 0;
  // A window is wanted: sets its two dates, in the date-field form of the log, from what they
  // hold; firstDate is the date field of the first dated line.
  virtual void WindowWanted(std::string_view firstDate, std::string& startDate,
                            std::string& endDate) = 0;
  // The window's first line is in hand; the reading of the records begins at 0 percent.
  virtual void ScanStarted() = 0;
  virtual void ProgressChanged(int percent) = 0;
  // The reading ended, at the end of the window or of the log, or after a failure.
  virtual void ScanFinished() = 0;
  // The call's key found no row: the call is dropped. label names the category.
  virtual void TableFull(std::string_view key, std::string_view label) = 0;
  // The record opened at that line (1-based) was not counted; the analysis lists it while its
  // list has room.
  virtual void RecordNotCounted(std::int64_t openingLine, NotCountedReason reason) = 0;
  // Nothing of the scan is shown as it goes: no progress, no table-full window, so that the
  // scan may read the log in parts at once, and need not tell each call it drops once the
  // list of records not counted is full.
  virtual bool Unwatched() const { return false; }
};

}  // namespace dialsum
