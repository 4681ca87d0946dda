#include "analysis/line_end_candidates.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace dialsum {
namespace {

// Every byte value, at the edges of the 16- and 32-byte lanes of both words, is marked exactly
// when it is at most 0x1A, and marks no other position.
TEST(LineEndCandidatesTest, MarksEveryByteUpToCtrlZAndNothingElse) {
  for (int value = 0; value < 256; ++value) {
    for (const std::size_t at : {0, 1, 15, 16, 31, 32, 47, 48, 63, 64, 100, 127}) {
      std::string bytes(128, 'x');
      bytes[at] = static_cast<char>(value);
      std::array<std::uint64_t, 2> words{~std::uint64_t{0}, ~std::uint64_t{0}};
      MarkLineEndCandidates(bytes.data(), words.size(), words.data());
      std::array<std::uint64_t, 2> expected{0, 0};
      if (value <= 0x1A) expected[at / 64] = std::uint64_t{1} << at % 64;
      ASSERT_EQ(words, expected) << "byte " << value << " at " << at;
    }
  }
}

}  // namespace
}  // namespace dialsum
