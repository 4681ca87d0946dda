// The scan as the user sees it: the date-window dialogue, the progress box and the table-full
// window. A run on a screen that nobody sees draws none of them; it only puts the window's
// dates into the log's form.
#pragma once

#include <string>
#include <string_view>

#include "analysis/scan_events.h"

namespace dialsum {

class ScanScreen : public ScanEvents {
 public:
  // The program's mode, the name of its log and whether its screen is unseen, as they are at
  // each event.
  ScanScreen(const int& batchMode, const std::string& logName, const bool& unseen)
      : batchMode_(batchMode), logName_(logName), unseen_(unseen) {}

  void DatedLineBeforeWindow() override;
  void WindowWanted(std::string_view firstDate, std::string& startDate,
                    std::string& endDate) override;
  void ScanStarted() override;
  void ProgressChanged(int percent) override;
  void ScanFinished() override;
  void TableFull(std::string_view key, std::string_view label) override;
  void RecordNotCounted(std::int64_t openingLine, NotCountedReason reason) override;
  bool Unwatched() const override { return unseen_; }

  std::string ProgressTitle() const;

 private:
  const int& batchMode_;
  const std::string& logName_;
  const bool& unseen_;
};

}  // namespace dialsum
