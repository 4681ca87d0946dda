// The bytes that may end a line, found 64 at a time: every byte up to 0x1A, the highest of LF,
// CR and Ctrl-Z, so that one comparison per byte marks them all.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dialsum {

inline constexpr char kHighestLineEndCandidate = 0x1A;

// Bit i of words[w] is set when bytes[64 w + i] is a candidate, for w in [0, wordCount).
void MarkLineEndCandidates(const char* bytes, std::size_t wordCount, std::uint64_t* words);

}  // namespace dialsum
