// A part of a usage log, read on a thread of its own for a scan that reads a large log in
// parallel. A part cut at a byte guesses that the scan is between two records at the first
// line after the cut, and knows neither the node address nor the fax number the lines before
// it left; it reads on past the next cut for a while, so that the scan can find a place where
// the part before and the one after agree that it is between records, and take the part
// before up to that place and the one after from it on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/categories.h"
#include "analysis/not_counted.h"
#include "analysis/record_sink.h"
#include "analysis/summed_calls.h"
#include "analysis/usage_log_reader.h"

namespace dialsum {

// What every part of one scan reads with.
struct PartSetup {
  std::filesystem::path log;
  bool windowOn = false;
  std::string endDate;  // the window's end, in the date-field form of the log
  // How far a part reads past the next cut, and how far past its own start it notes where it
  // stood between records.
  std::int64_t overlap = 0;
};

// Where the scan stands between two records: at the start of a line it has yet to read.
struct PartState {
  std::int64_t offset = 0;
  std::int64_t lines = 0;  // the lines the part read before it
  std::string nodeAddress;
  std::string faxNumber;
  std::string lastDate;
  std::int64_t lastDateAt = -1;  // where the line of lastDate begins; -1: given to the part
};

// The next cut of the last part.
inline constexpr std::int64_t kNoCut = std::numeric_limits<std::int64_t>::max();

struct LogPart {
  std::int64_t from = 0;
  bool cut = false;               // from is a cut: the part begins with the first line after it
  bool firstLineInHand = false;   // the line at from is the window's first, its date kept
  std::int64_t nextCut = kNoCut;
  // The state the part begins in; a part begun at a cut holds kNotYetRead for the address and
  // the fax number.
  PartState start;
  // The calls of the part's middle, past where it notes its places near its start and before
  // the next cut, are summed per key: the scan never takes a part from or up to a place there.
  bool sumsMiddle = true;
};

// A call filed or a record not counted, as the parser handed it on; its key is kept among the
// part's key bytes.
struct PartRecord {
  static constexpr std::size_t kCurrencyFieldLength = 5;

  std::int64_t dispatchedAt = 0;  // where the scan stood before the record's first line
  std::int64_t recordLine = 0;    // the line the scan's last dispatch began at
  std::int64_t linesRead = 0;     // the lines read when it was handed on
  std::int64_t openingLine = 0;
  double cost = 0.0;
  std::uint32_t keyAt = 0;  // into PartResult::keyBytes
  std::uint32_t keySize = 0;
  std::int32_t hours = 0;
  std::int32_t minutes = 0;
  std::int32_t seconds = 0;
  std::array<char, kOpeningHeadLength> head{};
  std::array<char, kCurrencyFieldLength> currencyField{};
  std::uint8_t headSize = 0;
  std::uint8_t currencyFieldSize = 0;
  // Kept in a byte each: a log holds millions of records.
  static constexpr std::uint8_t kNoCategory = 0xff;
  std::uint8_t openingCategory = kNoCategory;
  std::uint8_t category = kBbs;
  std::uint8_t reason = 0;
  bool hasKey = false;
  bool isCall = false;
  bool listAlways = false;
};

enum class PartEnd {
  kReachedNextPart,  // past the next cut by the overlap
  kLogEnded,
  kWindowEnded,
  kFailed,            // failure holds what ended it
  kNeedsFaxNumber,    // a record dispatched at end.offset needs the fax number from before
};

struct PartResult {
  std::vector<PartRecord> records;
  std::string keyBytes;
  // The middle: where it begins, its calls summed, the currency field of the first one that
  // names a currency, and its records not counted, records[middleAt, middleEnd).
  bool hasMiddle = false;
  PartState middleStart;
  CallSums middleCalls;
  std::string middleCurrencyField;
  std::size_t middleAt = 0;
  std::size_t middleEnd = 0;
  std::vector<PartState> startStates;  // between records near the part's start, for a cut part
  std::vector<PartState> nextStates;   // between records from the next cut on
  PartEnd end = PartEnd::kLogEnded;
  PartState last;  // where it ended; for kNeedsFaxNumber, before the record that needs it
  std::int64_t linesRead = 0;  // when it ended
  std::exception_ptr failure;
  std::int64_t failureRecordLine = 0;
};

// Reads the part with reader, which keeps its buffers from part to part, into the result of
// a part read before, whose room is kept too.
PartResult ReadLogPart(const PartSetup& setup, const LogPart& part, UsageLogReader& reader,
                       PartResult room = {});

}  // namespace dialsum
