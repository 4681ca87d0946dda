#include "analysis/squeeze_spaces.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "text/basic_text.h"

namespace dialsum {

namespace {

constexpr auto kBothBlanks = [](char left, char right) { return left == ' ' && right == ' '; };

}  // namespace

// Eight characters at a time, without a branch on what they are.
bool HasBlankRun(std::string_view text) {
  if constexpr (std::endian::native == std::endian::little) {
    if (text.size() >= 8) {
      constexpr std::uint64_t kBlanks = 0x2020202020202020;
      constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7F;
      // 0x80 in each byte of the eight from at that is a blank, and nothing else.
      const auto blanksAt = [&](std::size_t at) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, sizeof word);
        const std::uint64_t zeroForBlank = word ^ kBlanks;
        return ~(((zeroForBlank & kLowBits) + kLowBits) | zeroForBlank | kLowBits);
      };
      std::uint64_t blankBeforeWord = 0;  // 0x80 when the character before the word is a blank
      std::size_t at = 0;
      for (; at + 8 <= text.size(); at += 8) {
        const std::uint64_t blanks = blanksAt(at);
        if ((blanks & (blanks << 8 | blankBeforeWord)) != 0) return true;
        blankBeforeWord = blanks >> 56;
      }
      // The last eight characters, over the word before them: every pair they hold that the
      // words did not is within them.
      if (at == text.size()) return false;
      const std::uint64_t blanks = blanksAt(text.size() - 8);
      return (blanks & blanks << 8) != 0;
    }
  }
  return std::adjacent_find(text.begin(), text.end(), kBothBlanks) != text.end();
}

void AssignSqueezed(std::string& out, std::string_view text) {
  out.assign(basic::Trim(text));
  out.erase(std::unique(out.begin(), out.end(), kBothBlanks), out.end());
}

std::string SqueezeSpaces(std::string_view text) {
  std::string squeezed;
  AssignSqueezed(squeezed, text);
  return squeezed;
}

}  // namespace dialsum
