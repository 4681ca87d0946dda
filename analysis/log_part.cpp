#include "analysis/log_part.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "analysis/analysis_sink.h"
#include "analysis/calendar_date.h"
#include "analysis/record_parser.h"
#include "analysis/usage_log_reader.h"
#include "analysis/usage_log_scan.h"

namespace dialsum {

namespace {

// Thrown past the parser when a record needs the fax number from before the part.
struct FaxNumberNeeded {};

// Keeps what the parser hands on, with where the part stood when it did.
class PartRecorder : public RecordSink {
 public:
  PartRecorder(PartResult& result, const UsageLogReader& reader)
      : result_(result), reader_(reader) {}

  void FileCall(const FoundCall& call) override {
    if (inMiddle) {
      // The currency comes from the first call whose field names one.
      if (result_.middleCurrencyField.empty() &&
          !CurrencyLabelOf(call.currencyField, squeezed_).empty()) {
        result_.middleCurrencyField.assign(call.currencyField);
      }
      result_.middleCalls.Add(call.category, call.key, call.hours, call.minutes, call.seconds,
                              call.cost);
      return;
    }
    PartRecord& record = Add(call.opening, call.key);
    record.isCall = true;
    record.category = static_cast<std::uint8_t>(call.category);
    record.hours = call.hours;
    record.minutes = call.minutes;
    record.seconds = call.seconds;
    record.cost = call.cost;
    record.currencyFieldSize = static_cast<std::uint8_t>(
        std::min(call.currencyField.size(), PartRecord::kCurrencyFieldLength));
    std::copy_n(call.currencyField.data(), record.currencyFieldSize, record.currencyField.data());
  }

  void NoteNotCounted(const SkippedRecord& skipped) override {
    PartRecord& record = Add(skipped.opening, skipped.key);
    record.reason = static_cast<std::uint8_t>(skipped.reason);
    record.listAlways = skipped.listAlways;
  }

  void EarlierFaxNumberNeeded() override { throw FaxNumberNeeded{}; }

  const RecordParser* parser = nullptr;
  std::int64_t dispatchedAt = 0;
  bool inMiddle = false;

 private:
  PartRecord& Add(const RecordOpening& opening, std::optional<std::string_view> key) {
    PartRecord& record = result_.records.emplace_back();
    if (key) {
      record.hasKey = true;
      record.keyAt = static_cast<std::uint32_t>(result_.keyBytes.size());
      record.keySize = static_cast<std::uint32_t>(key->size());
      result_.keyBytes.append(*key);
    }
    record.dispatchedAt = dispatchedAt;
    record.recordLine = parser->RecordLine();
    record.linesRead = reader_.LinesRead();
    record.openingLine = opening.line;
    record.headSize = static_cast<std::uint8_t>(opening.head.size());
    std::copy_n(opening.head.data(), record.headSize, record.head.data());
    if (opening.category) record.openingCategory = static_cast<std::uint8_t>(*opening.category);
    return record;
  }

  PartResult& result_;
  const UsageLogReader& reader_;
  std::string squeezed_;
};

// The scan's loop over the lines of one part, as UsageLogScan runs it over the whole log, with
// where it stands between records noted.
class PartReading {
 public:
  PartReading(const PartSetup& setup, const LogPart& part, UsageLogReader& reader,
              PartResult room)
      : setup_(setup), part_(part), reader_(reader), recorder_(result_, reader),
        parser_(reader, recorder_), lastDate_(part.start.lastDate),
        lastDateAt_(part.start.lastDateAt), windowEnd_(setup.endDate), at_(part.from) {
    result_.records = std::move(room.records);
    result_.records.clear();
    result_.keyBytes = std::move(room.keyBytes);
    result_.keyBytes.clear();
    result_.middleCalls = std::move(room.middleCalls);
    result_.middleCalls.Clear();
    recorder_.parser = &parser_;
    parser_.NodeAddress = part.start.nodeAddress;
    parser_.FaxNumber = part.start.faxNumber;
  }

  PartResult Read() {
    try {
      ReadLines();
    } catch (...) {
      result_.failure = std::current_exception();
      result_.failureRecordLine = parser_.RecordLine();
      EndHere(PartEnd::kFailed);
    }
    return std::move(result_);
  }

 private:
  void ReadLines() {
    if (part_.cut) {
      reader_.OpenFrom(setup_.log, part_.from);
    } else {
      reader_.OpenAt(setup_.log, part_.from);
    }
    start_ = reader_.Offset();
    if (part_.firstLineInHand) parser_.ReadNextLine();
    for (bool firstPass = part_.firstLineInHand;; firstPass = false) {
      // The end of the log comes first: past a Ctrl-Z the reader stands nowhere in the file.
      if (reader_.AtEnd()) return EndHere(PartEnd::kLogEnded);
      if (!firstPass) {
        if (NoteThePlace()) return EndHere(PartEnd::kReachedNextPart);
        parser_.ReadNextLine();
        if (!UsageLogScan::IsDatedLine(parser_.CurrentLine)) continue;
        KeepDateField(lastDate_, parser_.CurrentLine);
        lastDateAt_ = at_;
        if (setup_.windowOn && windowEnd_.ReachedBy(lastDate_)) {
          return EndHere(PartEnd::kWindowEnded);
        }
      }
      recorder_.dispatchedAt = at_;
      try {
        parser_.ParseRecords();
      } catch (const FaxNumberNeeded&) {
        return EndBeforeTheRecord();
      }
    }
  }

  // The scan stands between records: the place is noted near the part's start and from the
  // next cut on, the middle begins or ends here. True once the part has read far enough past
  // the next cut.
  bool NoteThePlace() {
    at_ = reader_.Offset();
    linesAt_ = reader_.LinesRead();
    const bool nearStart = part_.cut && at_ - start_ < setup_.overlap;
    if (nearStart) result_.startStates.push_back(StateHere());
    if (part_.sumsMiddle && !nearStart && at_ < part_.nextCut && !result_.hasMiddle) {
      result_.hasMiddle = true;
      result_.middleStart = StateHere();
      result_.middleAt = result_.records.size();
      recorder_.inMiddle = true;
    }
    if (at_ >= part_.nextCut) {
      EndMiddle();
      result_.nextStates.push_back(StateHere());
      if (at_ - part_.nextCut >= setup_.overlap) return true;
    }
    if (parser_.FaxNumber.starts_with(RecordParser::kNotYetRead)) KeepStateHere(beforeRecord_);
    return false;
  }

  PartState StateHere() const {
    PartState state;
    KeepStateHere(state);
    return state;
  }
  // Into the room of a state kept before, so that no text is made anew line by line.
  void KeepStateHere(PartState& state) const {
    state.offset = at_;
    state.lines = linesAt_;
    state.nodeAddress.assign(parser_.NodeAddress);
    state.faxNumber.assign(parser_.FaxNumber);
    state.lastDate.assign(lastDate_);
    state.lastDateAt = lastDateAt_;
  }

  // The middle ends where the part does, or at the next cut.
  void EndMiddle() {
    if (recorder_.inMiddle) result_.middleEnd = result_.records.size();
    recorder_.inMiddle = false;
  }

  void EndHere(PartEnd end) {
    EndMiddle();
    result_.end = end;
    result_.last = StateHere();
    result_.linesRead = reader_.LinesRead();
  }

  // The record dispatched here needs the fax number from before the part: what it handed on
  // goes, and the part ends where the scan stood before it.
  void EndBeforeTheRecord() {
    while (!result_.records.empty() && result_.records.back().dispatchedAt == at_) {
      result_.records.pop_back();
    }
    EndMiddle();
    result_.end = PartEnd::kNeedsFaxNumber;
    result_.last = std::move(beforeRecord_);
  }

  const PartSetup& setup_;
  const LogPart& part_;
  UsageLogReader& reader_;
  PartResult result_;
  PartRecorder recorder_;
  RecordParser parser_;
  std::string lastDate_;
  std::int64_t lastDateAt_;
  WindowBound windowEnd_;
  std::int64_t start_ = 0;  // where the first line after the cut begins
  std::int64_t at_;         // where the scan stands
  std::int64_t linesAt_ = 0;
  // Where a record that needs the earlier fax number is read again from: kept only while the
  // part has not read a fax number of its own.
  PartState beforeRecord_;
};

}  // namespace

PartResult ReadLogPart(const PartSetup& setup, const LogPart& part, UsageLogReader& reader,
                       PartResult room) {
  return PartReading(setup, part, reader, std::move(room)).Read();
}

}  // namespace dialsum
