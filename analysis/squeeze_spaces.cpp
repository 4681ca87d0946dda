#include "analysis/squeeze_spaces.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "text/basic_text.h"

namespace dialsum {

// Eight characters at a time, without a branch on what they are.
bool HasBlankRun(std::string_view text) {
  std::size_t at = 0;
  bool blankBefore = false;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kBlanks = 0x2020202020202020;
    constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7F;
    std::uint64_t blankBeforeWord = 0;  // 0x80 when the character before the word is a blank
    for (; at + 8 <= text.size(); at += 8) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + at, sizeof word);
      const std::uint64_t zeroForBlank = word ^ kBlanks;
      // 0x80 in each byte that is a blank, and nothing else.
      const std::uint64_t blanks =
          ~(((zeroForBlank & kLowBits) + kLowBits) | zeroForBlank | kLowBits);
      if ((blanks & (blanks << 8 | blankBeforeWord)) != 0) return true;
      blankBeforeWord = blanks >> 56;
    }
    blankBefore = blankBeforeWord != 0;
  }
  for (; at < text.size(); ++at) {
    const bool blank = text[at] == ' ';
    if (blank && blankBefore) return true;
    blankBefore = blank;
  }
  return false;
}

void AssignSqueezed(std::string& out, std::string_view text) {
  out.assign(basic::Trim(text));
  const auto bothBlanks = [](char left, char right) { return left == ' ' && right == ' '; };
  out.erase(std::unique(out.begin(), out.end(), bothBlanks), out.end());
}

std::string SqueezeSpaces(std::string_view text) {
  std::string squeezed;
  AssignSqueezed(squeezed, text);
  return squeezed;
}

}  // namespace dialsum
