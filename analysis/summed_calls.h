// The calls of a stretch of the log, summed per key as they come: the counts and times are
// integers, whose sums do not depend on their order; the costs are kept one by one, in the
// order of the log, since a sum of doubles does. Cleared, it keeps its room for the next
// stretch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/categories.h"

namespace dialsum {

class CallSums {
 public:
  struct Key {
    Category category = kBbs;
    std::uint32_t keyAt = 0;  // into the key bytes
    std::uint32_t keySize = 0;
    std::uint64_t hash = 0;
    std::int64_t calls = 0;
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
  };
  struct Cost {
    std::uint32_t key = 0;  // into Keys()
    double cost = 0.0;
  };

  void Add(Category category, std::string_view key, int hours, int minutes, int seconds,
           double cost);
  void Clear();
  bool Empty() const { return keys_.empty(); }

  // The keys in the order they first came, and every call's cost in the order of the log.
  const std::vector<Key>& Keys() const { return keys_; }
  std::string_view KeyText(const Key& key) const {
    return std::string_view(keyBytes_).substr(key.keyAt, key.keySize);
  }
  const std::vector<Cost>& Costs() const { return costs_; }

 private:
  std::uint32_t IndexOf(Category category, std::string_view key);
  void Grow();

  std::vector<Key> keys_;
  std::string keyBytes_;
  std::vector<Cost> costs_;
  // Open addressing over keys_: index + 1, 0 for none; a power of two, at least twice the keys.
  std::vector<std::uint32_t> slots_;
};

}  // namespace dialsum
