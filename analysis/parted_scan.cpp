#include "analysis/parted_scan.h"

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "analysis/dated_line.h"
#include "analysis/failure.h"
#include "analysis/record_parser.h"

namespace dialsum {

namespace {

constexpr std::string_view kNotYetRead = RecordParser::kNotYetRead;
// A part is read in blocks smaller than one reader's of the whole log: there are a few readers.
constexpr std::size_t kPartBlockSize = std::size_t{1} << 15;

// The parts, read in order by a few threads, each at most a few parts ahead of the one taken,
// so that memory stays bounded.
class PartReaders {
 public:
  PartReaders(const PartSetup& setup, const PartState& firstLine, std::int64_t logSize,
              std::int64_t partSize, unsigned threads)
      : setup_(setup),
        firstLine_(firstLine),
        partSize_(partSize),
        count_(static_cast<std::size_t>((logSize - firstLine.offset + partSize - 1) / partSize)),
        ahead_(threads) {
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { ReadParts(); });
  }
  ~PartReaders() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    roomMade_.notify_all();
  }
  PartReaders(const PartReaders&) = delete;
  PartReaders& operator=(const PartReaders&) = delete;

  // The first part begins at the window's first line; each other one at a cut.
  LogPart Part(std::size_t index) const {
    if (index == 0) return {firstLine_.offset, false, true, NextCut(0), firstLine_};
    PartState unknown;
    unknown.nodeAddress = kNotYetRead;
    unknown.faxNumber = kNotYetRead;
    return {NextCut(index - 1), true, false, NextCut(index), std::move(unknown)};
  }
  std::int64_t NextCut(std::size_t index) const {
    return index + 1 < count_
               ? firstLine_.offset + static_cast<std::int64_t>(index + 1) * partSize_
               : kNoCut;
  }

  // The room of records handed back once they are filed, for the parts still to read.
  void Recycle(PartResult result) {
    const std::lock_guard lock(mutex_);
    spare_.push_back(std::move(result));
  }

  PartResult Take(std::size_t index) {
    std::unique_lock lock(mutex_);
    partDone_.wait(lock, [&] { return done_.contains(index); });
    PartResult result = std::move(done_.at(index));
    done_.erase(index);
    taken_ = index + 1;
    lock.unlock();
    roomMade_.notify_one();
    return result;
  }

 private:
  void ReadParts() {
    UsageLogReader reader(kPartBlockSize);
    for (;;) {
      std::size_t index = 0;
      PartResult room;
      {
        std::unique_lock lock(mutex_);
        roomMade_.wait(lock, [&] {
          return stopping_ || next_ >= count_ || next_ < taken_ + ahead_;
        });
        if (stopping_ || next_ >= count_) return;
        index = next_++;
        if (!spare_.empty()) {
          room = std::move(spare_.back());
          spare_.pop_back();
        }
      }
      PartResult result = ReadLogPart(setup_, Part(index), reader, std::move(room));
      {
        const std::lock_guard lock(mutex_);
        done_.emplace(index, std::move(result));
      }
      partDone_.notify_one();  // only the scan waits for a part
    }
  }

  const PartSetup& setup_;
  const PartState& firstLine_;
  const std::int64_t partSize_;
  const std::size_t count_;
  const std::size_t ahead_;
  std::mutex mutex_;
  std::condition_variable partDone_;  // the scan waits for the part it takes next
  std::condition_variable roomMade_;  // the readers wait to be few enough parts ahead
  std::map<std::size_t, PartResult> done_;
  std::vector<PartResult> spare_;
  std::size_t next_ = 0;
  std::size_t taken_ = 0;
  bool stopping_ = false;
  std::vector<std::jthread> threads_;  // last: joined before the rest goes
};

// The date field of the dated line at offset, the last the scan kept before the record it
// dispatched there.
std::string DateFieldAt(const std::filesystem::path& log, std::int64_t offset) {
  std::ifstream file(log, std::ios::binary);
  std::string field(kDateFieldLength, ' ');
  file.seekg(offset);
  file.read(field.data(), kDateFieldLength);
  return field;
}

// A part's records and states, read as the scan's: from where the part is taken, with the
// state the scan had there in place of what the part did not know.
class TakenPart {
 public:
  TakenPart(PartResult result, std::int64_t nextCut, PartState scanState)
      : result_(std::move(result)), nextCut_(nextCut), scan_(std::move(scanState)),
        base_(scan_.lines - LinesAt(scan_.offset)) {}

  const PartResult& Result() const { return result_; }
  PartResult Release() { return std::move(result_); }
  std::int64_t From() const { return scan_.offset; }
  std::int64_t NextCut() const { return nextCut_; }

  PartState AsScan(const PartState& state) const {
    PartState scan = state;
    scan.lines = base_ + state.lines;
    if (state.nodeAddress == kNotYetRead) scan.nodeAddress = scan_.nodeAddress;
    if (state.faxNumber.starts_with(kNotYetRead)) {
      scan.faxNumber = scan_.faxNumber + state.faxNumber.substr(kNotYetRead.size());
    }
    if (state.lastDateAt < scan_.offset) {
      scan.lastDate = scan_.lastDate;
      scan.lastDateAt = scan_.lastDateAt;
    }
    return scan;
  }

  // Whether the part, between records at state, goes on as the scan would from scanState.
  static bool Agrees(const PartState& state, const PartState& scanState) {
    return (state.nodeAddress == kNotYetRead || state.nodeAddress == scanState.nodeAddress) &&
           (state.faxNumber == kNotYetRead || state.faxNumber == scanState.faxNumber);
  }

  // Files the records before the part's middle and the middle's calls, summed; false when the
  // middle cannot be filed so, and nothing of it is filed. Once for a part taken.
  bool FileMiddle(AnalysisSink& sink, PartedScanEnd& end, const std::filesystem::path& log) {
    if (!result_.hasMiddle) return true;
    ReplayRecords(0, result_.middleAt, kNoCut, sink, end, log);
    if (!sink.FileSummedCalls(result_.middleCalls, result_.middleCurrencyField,
                              kNotYetRead, scan_.nodeAddress)) {
      return false;
    }
    ReplayRecords(result_.middleAt, result_.middleEnd, kNoCut, sink, end, log);
    replayedUpTo_ = result_.middleEnd;
    return true;
  }

  // Hands on the records dispatched from where the part is taken up to until.
  void Replay(std::int64_t until, AnalysisSink& sink, PartedScanEnd& end,
              const std::filesystem::path& log) const {
    ReplayRecords(replayedUpTo_, result_.records.size(), until, sink, end, log);
  }

  // Fills end from where the part ended, and throws its failure if one ended it.
  void Finish(PartedScanEnd& end) const {
    const PartState last = AsScan(result_.last);
    end.lastDate = last.lastDate;
    end.nodeAddress = last.nodeAddress;
    end.faxNumber = last.faxNumber;
    end.linesRead = base_ + result_.linesRead;
    if (result_.end != PartEnd::kFailed) return;
    end.recordLine = result_.failureRecordLine > 0 ? base_ + result_.failureRecordLine : 0;
    std::rethrow_exception(result_.failure);
  }

 private:
  void ReplayRecords(std::size_t from, std::size_t to, std::int64_t until, AnalysisSink& sink,
                     PartedScanEnd& end, const std::filesystem::path& log) const {
    for (std::size_t index = from; index < to; ++index) {
      const PartRecord& record = result_.records[index];
      if (record.dispatchedAt < scan_.offset) continue;
      if (record.dispatchedAt >= until) break;
      std::optional<Category> openingCategory;
      if (record.openingCategory != PartRecord::kNoCategory) {
        openingCategory = static_cast<Category>(record.openingCategory);
      }
      const RecordOpening opening{base_ + record.openingLine,
                                  std::string_view(record.head.data(), record.headSize),
                                  openingCategory};
      std::optional<std::string_view> key;
      if (record.hasKey) {
        key = std::string_view(result_.keyBytes).substr(record.keyAt, record.keySize);
        if (key == kNotYetRead) key = scan_.nodeAddress;
      }
      if (!record.isCall) {
        sink.NoteNotCounted(
            {opening, key, static_cast<NotCountedReason>(record.reason), record.listAlways});
        continue;
      }
      try {
        sink.FileCall({opening, static_cast<Category>(record.category), *key, record.hours,
                       record.minutes, record.seconds, record.cost,
                       std::string_view(record.currencyField.data(), record.currencyFieldSize)});
      } catch (const Failure&) {
        sink.NoteNotCounted({opening, key, NotCountedReason::kScanFailed, true});
        end.recordLine = base_ + record.recordLine;
        end.linesRead = base_ + record.linesRead;
        end.lastDate = DateFieldAt(log, record.dispatchedAt);
        throw;
      }
    }
  }

  // The lines the part had read when it stood at offset, between records.
  std::int64_t LinesAt(std::int64_t offset) const {
    for (const auto* states : {&result_.startStates, &result_.nextStates}) {
      for (const PartState& state : *states) {
        if (state.offset == offset) return state.lines;
      }
    }
    return result_.last.offset == offset ? result_.last.lines : 0;
  }

  PartResult result_;
  std::int64_t nextCut_;
  PartState scan_;  // the scan's state where the part is taken
  std::int64_t base_;
  std::size_t replayedUpTo_ = 0;  // the records filed with the middle
};

// The first place after the next cut, and not before where the part before is taken from,
// where the part before and the part after both stand between records, and the part after
// goes on as the scan does. Both parts note their places in the order of the log.
std::optional<PartState> MeetingPlace(const TakenPart& before, const PartResult& after) {
  const std::vector<PartState>& places = before.Result().nextStates;
  const std::vector<PartState>& afterPlaces = after.startStates;
  auto afterPlace = afterPlaces.begin();
  for (const PartState& place : places) {
    if (place.offset < before.From()) continue;
    while (afterPlace != afterPlaces.end() && afterPlace->offset < place.offset) ++afterPlace;
    if (afterPlace == afterPlaces.end()) break;
    if (afterPlace->offset != place.offset) continue;
    if (PartState scan = before.AsScan(place); TakenPart::Agrees(*afterPlace, scan)) return scan;
  }
  return std::nullopt;
}

// The scan read again from a place between records where its state is known.
PartResult ReadOnFrom(const PartSetup& setup, const PartState& scan, std::int64_t nextCut,
                      bool sumsMiddle, UsageLogReader& reader) {
  LogPart part{scan.offset, false, false, nextCut, scan, sumsMiddle};
  part.start.lines = 0;
  return ReadLogPart(setup, part, reader);
}

}  // namespace

void ReadRecordsInParts(const PartedScan& scan, const PartState& firstLine, std::int64_t logSize,
                        AnalysisSink& sink, PartedScanEnd& end) {
  PartReaders readers(scan.setup, firstLine, logSize, scan.partSize, scan.threads);
  UsageLogReader reader(kPartBlockSize);  // for the places the parts do not meet
  std::size_t index = 0;
  TakenPart taken(readers.Take(0), readers.NextCut(0), firstLine);
  const auto goOnWith = [&](PartResult result, std::int64_t nextCut, const PartState& from) {
    readers.Recycle(taken.Release());
    taken = TakenPart(std::move(result), nextCut, from);
  };
  const auto readOnFrom = [&](const PartState& from, std::int64_t nextCut,
                              bool sumsMiddle = true) {
    goOnWith(ReadOnFrom(scan.setup, from, nextCut, sumsMiddle, reader), nextCut, from);
  };
  for (;;) {
    const PartResult& result = taken.Result();
    if (!taken.FileMiddle(sink, end, scan.setup.log)) {
      // A call dropped for a full table would still be listed, or a cost sum grows too large,
      // in the middle: it is read again call by call, so that each call is filed or not
      // counted as one reader does it.
      readOnFrom(taken.AsScan(result.middleStart), taken.NextCut(), false);
      continue;
    }
    if (result.end == PartEnd::kNeedsFaxNumber) {
      taken.Replay(result.last.offset, sink, end, scan.setup.log);
      readOnFrom(taken.AsScan(result.last), taken.NextCut());
      continue;
    }
    if (result.end != PartEnd::kReachedNextPart) {
      taken.Replay(kNoCut, sink, end, scan.setup.log);
      taken.Finish(end);
      return;
    }
    ++index;
    PartResult after = readers.Take(index);
    const std::int64_t afterCut = readers.NextCut(index);
    if (const std::optional<PartState> meeting = MeetingPlace(taken, after)) {
      taken.Replay(meeting->offset, sink, end, scan.setup.log);
      goOnWith(std::move(after), afterCut, *meeting);
    } else {
      const PartState from = taken.AsScan(result.nextStates.back());
      taken.Replay(from.offset, sink, end, scan.setup.log);
      readOnFrom(from, afterCut);
    }
  }
}

}  // namespace dialsum
