/*
 * Turns each block of 64 bytes into one 64-bit mask of the bytes no higher than the candidate
 * limit. The first call picks a routine the processor can run, and later calls go straight to it;
 * all the routines give the same bits.
 */
#include "analysis/line_end_candidates.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace dialsum {

namespace {

#if !defined(__x86_64__)
void MarkBytewise(const char* bytes, std::size_t wordCount, std::uint64_t* words) {
  for (std::size_t word = 0; word < wordCount; ++word) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 64; ++i) {
      // Where char is signed, a byte such as 0x80 would compare as negative and be marked without
      // this cast.
      const auto byte = static_cast<unsigned char>(bytes[word * 64 + i]);
      if (byte <= kHighestLineEndCandidate) bits |= std::uint64_t{1} << i;
    }
    words[word] = bits;
  }
}
#else
void MarkBySse2(const char* bytes, std::size_t wordCount, std::uint64_t* words) {
  const __m128i highest = _mm_set1_epi8(kHighestLineEndCandidate);
  for (std::size_t word = 0; word < wordCount; ++word) {
    const char* chunk = bytes + word * 64;
    std::uint64_t bits = 0;
    for (int part = 0; part < 64; part += 16) {
      const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk + part));
      // SSE2 has no unsigned byte comparison, so a byte is low when the minimum leaves it
      // unchanged: 0x0D stays 0x0D and is marked, 0x80 becomes 0x1A and is not.
      const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(sixteen, highest), sixteen);
      bits |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(low))} << part;
    }
    words[word] = bits;
  }
}

// May run only after the check in BestMarker, since the attribute permits AVX2 instructions here
// whatever the processor.
__attribute__((target("avx2"))) void MarkByAvx2(const char* bytes, std::size_t wordCount,
                                                std::uint64_t* words) {
  const __m256i highest = _mm256_set1_epi8(kHighestLineEndCandidate);
  for (std::size_t word = 0; word < wordCount; ++word) {
    const char* chunk = bytes + word * 64;
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(chunk));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(chunk + 32));
    // The mask is a signed int, negative when byte 31 is marked; widened without this cast, its
    // sign would fill the upper 32 bits.
    const auto lowBits = static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(low, highest), low)));
    const auto highBits = static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(high, highest), high)));
    words[word] = std::uint64_t{lowBits} | std::uint64_t{highBits} << 32;
  }
}
#endif

using Marker = void (*)(const char*, std::size_t, std::uint64_t*);

Marker BestMarker() {
#if defined(__x86_64__)
  return __builtin_cpu_supports("avx2") ? MarkByAvx2 : MarkBySse2;
#else
  return MarkBytewise;
#endif
}

}  // namespace

// All wordCount * 64 bytes must be readable, as no routine handles a shorter last block.
void MarkLineEndCandidates(const char* bytes, std::size_t wordCount, std::uint64_t* words) {
  static const Marker marker = BestMarker();
  marker(bytes, wordCount, words);
}

}  // namespace dialsum
