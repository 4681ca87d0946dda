// The rows of a call table by the hash of their keys, so that a lookup costs the same however
// full the table is, for a key that is there and for one that finds no room alike.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace dialsum {

struct CallEntry;

// Knows only the claims it was told of. The summary sorts the rows behind its back, so a row it
// names is checked before it is trusted, and the index is made again from the rows when it no
// longer agrees with them; whoever empties the rows clears the index.
class KeyIndex {
 public:
  static constexpr int kDisagrees = -1;

  // Eight bytes at a time, mixed by a multiplication: keys are short, and a key found by its
  // hash is compared in full.
  static std::uint64_t HashOf(std::string_view key) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15;
    std::uint64_t hash = key.size() * kMultiplier;
    std::size_t at = 0;
    for (; at + 8 <= key.size(); at += 8) {
      std::uint64_t chunk;
      std::memcpy(&chunk, key.data() + at, sizeof chunk);
      hash = (hash ^ chunk) * kMultiplier;
      hash ^= hash >> 32;
    }
    // The last eight bytes, over the chunk before them, where the key has eight.
    std::uint64_t tail = 0;
    if (key.size() >= 8) {
      std::memcpy(&tail, key.data() + key.size() - 8, sizeof tail);
    } else {
      for (std::size_t i = 0; i < key.size(); ++i) {
        tail |= std::uint64_t{static_cast<unsigned char>(key[i])} << (8 * i);
      }
    }
    hash = (hash ^ tail) * kMultiplier;
    return hash ^ (hash >> 29);
  }

  // The row of the key, 0 when no row holds it, or kDisagrees when the rows were moved or the
  // index cleared since it last saw them.
  int Find(std::string_view key, std::uint64_t hash, const std::vector<CallEntry>& rows) const;
  // The first free row, 0 when every row is claimed.
  int FreeRow() const { return freeRow_ < rowCount_ ? freeRow_ : 0; }
  // The free row FreeRow gave has been claimed for the key.
  void Claimed(std::uint64_t hash, const std::vector<CallEntry>& rows);
  // Made again from the rows as they are.
  void Rebuild(const std::vector<CallEntry>& rows);
  void Clear();

 private:
  struct Slot {
    std::uint64_t hash = 0;
    int row = 0;  // 0: empty
  };

  void Insert(std::uint64_t hash, int row);
  // The next free row at or after from, or rowCount_.
  static int NextFreeRow(const std::vector<CallEntry>& rows, int from);

  std::vector<Slot> slots_;  // a power of two, at least twice the rows: probes stay short
  int rowCount_ = 0;         // rows.size() when last seen
  int freeRow_ = 1;
};

}  // namespace dialsum
