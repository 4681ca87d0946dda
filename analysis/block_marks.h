// What the reader marks in each block, 64 bytes to a word, in one pass over it: the bytes that
// may end a line, and the places where the cost line's keywords may begin.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dialsum {

// Ctrl-Z: it ends the line it stands in, and the file.
inline constexpr char kEndOfFileMark = 0x1A;
// Every byte up to Ctrl-Z, the highest of LF, CR and Ctrl-Z, is a line-end candidate, so that
// one comparison per byte marks them all.
static_assert('\n' < kEndOfFileMark && '\r' < kEndOfFileMark);
inline constexpr char kHighestLineEndCandidate = kEndOfFileMark;
// "Costs:" and "Costs " begin with it: a line holds neither where it marks no place.
inline constexpr char kMarkedPair[] = "Co";

// For w in [0, wordCount): bit i of lineEnds[w] is set when bytes[64 w + i] is a line-end
// candidate, and bit i of pairStarts[w] when kMarkedPair starts there. The pair at the last
// byte reads bytes[64 wordCount] too.
void MarkBlock(const char* bytes, std::size_t wordCount, std::uint64_t* lineEnds,
               std::uint64_t* pairStarts);

// The ways of marking that this processor runs, each with MarkBlock's arguments and results;
// MarkBlock uses the last, the fastest.
using BlockMarker = void (*)(const char*, std::size_t, std::uint64_t*, std::uint64_t*);
std::vector<BlockMarker> SupportedMarkers();

}  // namespace dialsum
