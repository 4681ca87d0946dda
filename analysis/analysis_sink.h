// The sink of a scan that files into the analysis: the call tables, the currency, the records
// not counted, and the scan events the program shows of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/record_sink.h"
#include "analysis/scan_events.h"
#include "analysis/summed_calls.h"

namespace dialsum {

// The currency a cost line's field names: its first two characters once squeezed, squeezed
// into room; empty when it names none.
std::string_view CurrencyLabelOf(std::string_view currencyField, std::string& room);

class AnalysisSink : public RecordSink {
 public:
  AnalysisSink(Analysis& analysis, ScanEvents& events) : analysis_(analysis), events_(events) {}

  // The currency once per reset, then the call into its row; a call whose key finds no row is
  // dropped and not counted. Throws a Failure of the other kind when a cost sum would not be
  // finite.
  void FileCall(const FoundCall& call) override;
  void NoteNotCounted(const SkippedRecord& record) override;
  // Files calls summed per key, each key at its first call, as many calls filed one by one
  // would: a key that finds its table full has its calls counted as not counted, and told to
  // no scan event. Files nothing and gives false when such a call would still be listed, or a
  // cost sum would grow too large. currencyField is that of the first call whose field names
  // a currency, if one does; a key notYetRead is filed under nodeAddress.
  bool FileSummedCalls(const CallSums& sums, std::string_view currencyField,
                       std::string_view notYetRead, std::string_view nodeAddress);

 private:
  // The currency of the first call whose field names one, once per reset.
  void KeepCurrency(std::string_view currencyField);

  Analysis& analysis_;
  ScanEvents& events_;
  std::string fieldText_;  // room for the currency field, kept from call to call
};

}  // namespace dialsum
