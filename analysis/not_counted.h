// The records of a scan that were opened and not counted, kept for the audit: the first ones
// listed, every one counted by its reason.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/categories.h"

namespace dialsum {

// Why a record that was opened was not counted.
enum class NotCountedReason {
  kGivenUp,      // the line was busy, the session ended or another call began before a connection
  kKeyTooShort,  // its phonebook number is too short to file the call
  kTableFull,    // its key found no free row
  kLogEnded,     // the log ended inside it
  kBadCostLine,  // its cost line gives no elapsed time
  kScanFailed,   // another failure stopped the scan inside it
  kReasonCount
};

struct NotCountedRecord {
  std::int64_t line = 0;  // the line that opened it, 1-based, every line of the file counted
  std::string date;       // the opening line's date and time, as it gives them
  std::string time;
  std::optional<Category> category;
  std::optional<std::string> key;
  NotCountedReason reason = NotCountedReason::kGivenUp;
  friend bool operator==(const NotCountedRecord&, const NotCountedRecord&) = default;
};

struct NotCountedRecords {
  // A log of many give-ups still keeps its memory bounded: past either bound the records are
  // only counted. Keys are a few dozen bytes, so only keys read from very long lines reach the
  // bound of their bytes before the bound of the records.
  static constexpr std::size_t kListedAtMost = 1000;
  static constexpr std::size_t kListedKeyBytesAtMost = std::size_t{1} << 20;

  std::vector<NotCountedRecord> listed;
  std::size_t listedKeyBytes = 0;
  std::array<std::int64_t, static_cast<std::size_t>(NotCountedReason::kReasonCount)> counts{};

  bool HasRoom() const {
    return listed.size() < kListedAtMost && listedKeyBytes < kListedKeyBytesAtMost;
  }
  void List(NotCountedRecord record) {
    if (record.key) listedKeyBytes += record.key->size();
    listed.push_back(std::move(record));
  }
  std::int64_t Total() const {
    return std::accumulate(counts.begin(), counts.end(), std::int64_t{0});
  }
  // The records counted and not listed.
  std::int64_t Dropped() const { return Total() - static_cast<std::int64_t>(listed.size()); }
  std::int64_t CountOf(NotCountedReason reason) const {
    return counts[static_cast<std::size_t>(reason)];
  }
};

}  // namespace dialsum
