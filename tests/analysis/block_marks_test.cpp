#include "analysis/block_marks.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace dialsum {
namespace {

using Words = std::array<std::uint64_t, 2>;

struct Marks {
  Words lineEnds{~std::uint64_t{0}, ~std::uint64_t{0}};
  Words pairStarts{~std::uint64_t{0}, ~std::uint64_t{0}};
};

// Two words of bytes and the one after them, which the pair at the last byte reads.
Marks MarksOf(BlockMarker marker, const std::string& bytes) {
  EXPECT_EQ(bytes.size(), 129u);
  Marks marks;
  marker(bytes.data(), 2, marks.lineEnds.data(), marks.pairStarts.data());
  return marks;
}

constexpr Words kNone{0, 0};

Words Only(std::size_t at) {
  Words words = kNone;
  words[at / 64] = std::uint64_t{1} << at % 64;
  return words;
}

// At the edges of the 16- and 32-byte lanes of both words, and at the last byte.
constexpr std::size_t kPlaces[] = {0, 1, 15, 16, 31, 32, 47, 48, 63, 64, 100, 127};

// Every byte value is a line-end candidate exactly when it is at most 0x1A.
TEST(BlockMarksTest, MarksEveryByteUpToCtrlZAndNothingElse) {
  for (const BlockMarker marker : SupportedMarkers()) {
    for (int value = 0; value < 256; ++value) {
      for (const std::size_t at : kPlaces) {
        std::string bytes(129, 'x');
        bytes[at] = static_cast<char>(value);
        const Marks marks = MarksOf(marker, bytes);
        ASSERT_EQ(marks.lineEnds, value <= 0x1A ? Only(at) : kNone) << value << " at " << at;
        ASSERT_EQ(marks.pairStarts, kNone) << value << " at " << at;
      }
    }
  }
}

// The pair is marked where its first character stands, and only where both stand, the second
// one across a lane or a word too.
TEST(BlockMarksTest, MarksWhereThePairStarts) {
  for (const BlockMarker marker : SupportedMarkers()) {
    for (int value = 0; value < 256; ++value) {
      for (const std::size_t at : kPlaces) {
        std::string bytes(129, 'x');
        bytes[at] = kMarkedPair[0];
        bytes[at + 1] = static_cast<char>(value);
        ASSERT_EQ(MarksOf(marker, bytes).pairStarts, value == kMarkedPair[1] ? Only(at) : kNone)
            << value << " after " << at;
        bytes[at] = static_cast<char>(value);
        bytes[at + 1] = kMarkedPair[1];
        ASSERT_EQ(MarksOf(marker, bytes).pairStarts, value == kMarkedPair[0] ? Only(at) : kNone)
            << value << " before " << at;
      }
    }
  }
}

}  // namespace
}  // namespace dialsum
