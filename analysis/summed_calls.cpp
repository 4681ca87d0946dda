/*
 * Sums calls per category and key text through a hash table with linear probing. Add finds or
 * creates the key's entry, adds the integers to it and appends the cost under the entry's index.
 * Slots hold only indexes, so the entries keep their first-come order when the table grows.
 */
#include "analysis/summed_calls.h"

#include <algorithm>

#include "analysis/key_index.h"

namespace dialsum {

void CallSums::Add(Category category, std::string_view key, int hours, int minutes, int seconds,
                   double cost) {
  const std::uint32_t index = IndexOf(category, key);
  Key& sums = keys_[index];
  ++sums.calls;
  sums.hours += hours;
  sums.minutes += minutes;
  sums.seconds += seconds;
  costs_.push_back({index, cost});
}

void CallSums::Clear() {
  keys_.clear();
  keyBytes_.clear();
  costs_.clear();
  std::fill(slots_.begin(), slots_.end(), 0);
}

std::uint32_t CallSums::IndexOf(Category category, std::string_view key) {
  // Must come before the mask, since a new table has no slots; staying at most half full also ends
  // each probe. With 64 slots, it grows once 32 keys are held.
  if (2 * (keys_.size() + 1) > slots_.size()) Grow();
  const std::uint64_t hash = KeyIndex::HashOf(key) ^ static_cast<std::uint64_t>(category);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    if (slots_[slot] == 0) {
      slots_[slot] = static_cast<std::uint32_t>(keys_.size()) + 1;
      Key& added = keys_.emplace_back();
      added.category = category;
      added.keyAt = static_cast<std::uint32_t>(keyBytes_.size());
      added.keySize = static_cast<std::uint32_t>(key.size());
      added.hash = hash;
      keyBytes_.append(key);
      return slots_[slot] - 1;
    }
    const Key& there = keys_[slots_[slot] - 1];
    if (there.hash == hash && there.category == category && KeyText(there) == key) {
      return slots_[slot] - 1;
    }
  }
}

void CallSums::Grow() {
  slots_.assign(std::max<std::size_t>(64, 2 * slots_.size()), 0);
  const std::size_t mask = slots_.size() - 1;
  // The keys are distinct and keep their full hashes, so placing them again needs no text
  // comparison.
  for (std::uint32_t index = 0; index < keys_.size(); ++index) {
    std::size_t slot = keys_[index].hash & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = index + 1;
  }
}

}  // namespace dialsum
