// The sink of a scan that files into the analysis: the call tables, the currency, the records
// not counted, and the scan events the program shows of them.
#pragma once

#include <string>

#include "analysis/analysis.h"
#include "analysis/record_sink.h"
#include "analysis/scan_events.h"

namespace dialsum {

class AnalysisSink : public RecordSink {
 public:
  AnalysisSink(Analysis& analysis, ScanEvents& events) : analysis_(analysis), events_(events) {}

  // The currency once per reset, then the call into its row; a call whose key finds no row is
  // dropped and not counted. Throws a Failure of the other kind when a cost sum would not be
  // finite.
  void FileCall(const FoundCall& call) override;
  void NoteNotCounted(const SkippedRecord& record) override;

 private:
  Analysis& analysis_;
  ScanEvents& events_;
  std::string fieldText_;  // room for the currency field, kept from call to call
};

}  // namespace dialsum
