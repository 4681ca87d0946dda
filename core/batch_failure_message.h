// The one line on standard error that says why a batch run failed: the report file holds the
// failure for the record, the line is for the user at the terminal or in cron's mail.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/failure.h"

namespace dialsum {

// Where the scan stood when the failure came.
struct ScanPosition {
  std::int64_t recordLine = 0;  // the line that opened the record in hand, 0 when none
  std::int64_t linesRead = 0;
  bool dated = false;  // a dated line had been read
};

// Why a batch run fails that found no call to write into its report or export.
inline constexpr std::string_view kNoCallToReport = "no call to report";

// "dialsum: ..." without the line end.
std::string BatchFailureMessage(const Failure& failure, std::string_view logName,
                                const ScanPosition& position);

}  // namespace dialsum
