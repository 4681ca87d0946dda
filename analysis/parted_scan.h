// The records of a large log read in parts on threads of their own, and handed to the sink in
// the order of the log: the same calls, the same records not counted and the same failure as
// one reader gives. For a scan whose events nobody watches.
#pragma once

#include <cstdint>
#include <string>

#include "analysis/log_part.h"
#include "analysis/analysis_sink.h"

namespace dialsum {

struct PartedScan {
  PartSetup setup;
  std::int64_t partSize = 0;
  unsigned threads = 0;  // at least one
};

// Where a reader of the whole log would have left the scan. After a failure the address and
// the fax number are not known: a scan that failed is not gone on from.
struct PartedScanEnd {
  std::string lastDate;
  std::string nodeAddress;
  std::string faxNumber;
  std::int64_t recordLine = 0;  // as RecordParser::RecordLine gives it
  std::int64_t linesRead = 0;
};

// From the window's first line, at firstLine with its date kept, up to logSize: hands every
// call and every record not counted to sink, fills end, and throws the failure that ended the
// scan if one did.
void ReadRecordsInParts(const PartedScan& scan, const PartState& firstLine, std::int64_t logSize,
                        AnalysisSink& sink, PartedScanEnd& end);

}  // namespace dialsum
