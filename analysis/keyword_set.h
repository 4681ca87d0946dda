// Which of a few keywords occur in a text, found in one pass over it: the scan and the record
// parsers test every line for several keywords at once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "analysis/processor_features.h"

namespace dialsum {

// A keyword of at least two characters, given as a string literal.
template <std::size_t Size>
struct Keyword {
  static_assert(Size >= 3);
  constexpr Keyword(const char (&text)[Size]) { std::copy_n(text, Size, chars); }
  constexpr std::string_view View() const { return {chars, Size - 1}; }
  char chars[Size];
};

template <Keyword... kKeywords>
class KeywordSet {
  static_assert(sizeof...(kKeywords) >= 1 && sizeof...(kKeywords) <= 8);

 public:
  // Bit i is set when the i-th keyword occurs in text.
  static unsigned FindIn(std::string_view text) {
#if defined(__x86_64__)
    if (text.size() <= kWideBlock && kProcessorHasAvx512) return FindInWideBlock(text);
#endif
    return FindInNarrowBlocks(text);
  }

  // The same on any processor: what FindIn does for a long text, or without AVX-512.
  static unsigned FindInNarrowBlocks(std::string_view text) {
    unsigned found = 0;
#if defined(__SSE2__)
    constexpr std::size_t kBlock = 16;
    if (text.size() > kBlock) {
      // Sixteen positions at a time, each tested for the first two characters of every
      // keyword; the last block overlaps the one before so that no load leaves the text.
      std::size_t at = 0;
      for (; at + kBlock + 1 <= text.size(); at += kBlock) found |= FindInBlock(text, at, ~0u);
      if (at + 1 < text.size()) {
        const std::size_t last = text.size() - kBlock - 1;
        found |= FindInBlock(text, last, ~0u << (at - last));
      }
      return found;
    }
#endif
    for (std::size_t at = 0; at + 1 < text.size(); ++at) found |= FindAt(text.substr(at));
    return found;
  }

 private:
  // The keywords that text begins with.
  static unsigned FindAt(std::string_view text) {
    unsigned found = 0;
    unsigned bit = 1;
    ((found |= text.starts_with(kKeywords.View()) ? bit : 0, bit <<= 1), ...);
    return found;
  }

#if defined(__SSE2__)
  // The keywords at the positions at .. at + 15 that the mask keeps.
  static unsigned FindInBlock(std::string_view text, std::size_t at, unsigned keep) {
    const char* bytes = text.data() + at;
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 1));
    const __m128i pairs = (PairsOf<kKeywords>(first, second) | ...);
    unsigned found = 0;
    for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(pairs)) & keep; mask != 0;
         mask &= mask - 1) {
      found |= FindAt(text.substr(at + static_cast<std::size_t>(__builtin_ctz(mask))));
    }
    return found;
  }

  template <Keyword kKeyword>
  static __m128i PairsOf(__m128i first, __m128i second) {
    return _mm_and_si128(_mm_cmpeq_epi8(first, _mm_set1_epi8(kKeyword.chars[0])),
                         _mm_cmpeq_epi8(second, _mm_set1_epi8(kKeyword.chars[1])));
  }
#endif

#if defined(__x86_64__)
  static constexpr std::size_t kWideBlock = 64;

  // A text of at most 64 characters in one block: the loads are masked to the text, so no
  // byte past its end is read.
  __attribute__((target("avx512bw"))) static unsigned FindInWideBlock(std::string_view text) {
    if (text.size() < 2) return 0;
    const __mmask64 inText =
        text.size() == kWideBlock ? ~__mmask64{0} : (__mmask64{1} << text.size()) - 1;
    const __m512i first = _mm512_maskz_loadu_epi8(inText, text.data());
    const __m512i second = _mm512_maskz_loadu_epi8(inText >> 1, text.data() + 1);
    // Each keyword is compared only where its own first two characters stand.
    unsigned found = 0;
    unsigned bit = 1;
    ((found |=
      OccursAt<kKeywords>(text, WidePairsOf<kKeywords>(first, second) & inText >> 1) ? bit : 0,
      bit <<= 1),
     ...);
    return found;
  }

  // Whether the keyword starts at one of the places, bit i for the character at i.
  template <Keyword kKeyword>
  static bool OccursAt(std::string_view text, std::uint64_t places) {
    for (; places != 0; places &= places - 1) {
      if (text.substr(static_cast<std::size_t>(__builtin_ctzll(places)))
              .starts_with(kKeyword.View())) {
        return true;
      }
    }
    return false;
  }

  template <Keyword kKeyword>
  __attribute__((target("avx512bw"))) static __mmask64 WidePairsOf(__m512i first, __m512i second) {
    return _mm512_mask_cmpeq_epi8_mask(
        _mm512_cmpeq_epi8_mask(first, _mm512_set1_epi8(kKeyword.chars[0])), second,
        _mm512_set1_epi8(kKeyword.chars[1]));
  }
#endif
};

}  // namespace dialsum
