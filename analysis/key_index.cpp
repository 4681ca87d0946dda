#include "analysis/key_index.h"

#include <bit>

#include "analysis/analysis.h"

namespace dialsum {
namespace {

// A row is free while it has no entry number.
bool IsFree(const CallEntry& entry) { return entry.entryNumber.empty(); }

}  // namespace

int KeyIndex::Find(std::string_view key, std::uint64_t hash,
                   const std::vector<CallEntry>& rows) const {
  if (rowCount_ != static_cast<int>(rows.size()) || slots_.empty()) return kDisagrees;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.row == 0) return 0;
    if (slot.hash != hash) continue;
    const CallEntry& entry = rows[slot.row];
    if (entry.key == key && !IsFree(entry)) return slot.row;
    // Another key of the same hash is passed over; a row that now holds a key of another hash
    // was moved by a sort.
    if (IsFree(entry) || HashOf(entry.key) != hash) return kDisagrees;
  }
}

void KeyIndex::Claimed(std::uint64_t hash, const std::vector<CallEntry>& rows) {
  Insert(hash, freeRow_);
  freeRow_ = NextFreeRow(rows, freeRow_ + 1);
}

void KeyIndex::Rebuild(const std::vector<CallEntry>& rows) {
  rowCount_ = static_cast<int>(rows.size());
  slots_.assign(std::bit_ceil(static_cast<std::size_t>(2 * rowCount_ + 2)), Slot{});
  freeRow_ = NextFreeRow(rows, 1);
  // The first row of a key is the one a lookup row by row would find.
  for (int row = 1; row < rowCount_; ++row) {
    const CallEntry& entry = rows[row];
    if (IsFree(entry)) continue;
    const std::uint64_t hash = HashOf(entry.key);
    if (Find(entry.key, hash, rows) == 0) Insert(hash, row);
  }
}

void KeyIndex::Clear() {
  slots_.clear();
  rowCount_ = 0;
  freeRow_ = 1;
}

void KeyIndex::Insert(std::uint64_t hash, int row) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = hash & mask;
  while (slots_[at].row != 0) at = (at + 1) & mask;
  slots_[at] = Slot{hash, row};
}

int KeyIndex::NextFreeRow(const std::vector<CallEntry>& rows, int from) {
  const int count = static_cast<int>(rows.size());
  while (from < count && !IsFree(rows[from])) ++from;
  return from;
}

}  // namespace dialsum
