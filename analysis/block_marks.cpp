/*
 * Scans blocks of bytes in words of 64 and sets one bit per byte in two masks: one for bytes low
 * enough to end a line, one for places where the marked pair starts. The same marking is written
 * for several instruction sets, and the build and the running processor decide which of them are
 * offered. MarkBlock picks one at its first call and sends each block through it, so the variants
 * must agree bit for bit.
 */
#include "analysis/block_marks.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "analysis/processor_features.h"

namespace dialsum {

namespace {

#if !defined(__x86_64__)
void MarkBytewise(const char* bytes, std::size_t wordCount, std::uint64_t* lineEnds,
                  std::uint64_t* pairStarts) {
  for (std::size_t word = 0; word < wordCount; ++word) {
    std::uint64_t ends = 0;
    std::uint64_t pairs = 0;
    for (std::size_t i = 0; i < 64; ++i) {
      const char* at = bytes + word * 64 + i;
      // The cast matters where char is signed: a byte of 0x80 or more would compare as negative
      // and be marked as a candidate.
      if (static_cast<unsigned char>(*at) <= kHighestLineEndCandidate) {
        ends |= std::uint64_t{1} << i;
      }
      // A pair belongs to the word its first byte stands in, so at bit 63 the second byte is read
      // from the following word.
      if (at[0] == kMarkedPair[0] && at[1] == kMarkedPair[1]) pairs |= std::uint64_t{1} << i;
    }
    lineEnds[word] = ends;
    pairStarts[word] = pairs;
  }
}
#else
void MarkBySse2(const char* bytes, std::size_t wordCount, std::uint64_t* lineEnds,
                std::uint64_t* pairStarts) {
  const __m128i highest = _mm_set1_epi8(kHighestLineEndCandidate);
  const __m128i first = _mm_set1_epi8(kMarkedPair[0]);
  const __m128i second = _mm_set1_epi8(kMarkedPair[1]);
  for (std::size_t word = 0; word < wordCount; ++word) {
    const char* chunk = bytes + word * 64;
    std::uint64_t ends = 0;
    std::uint64_t pairs = 0;
    for (int part = 0; part < 64; part += 16) {
      const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk + part));
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk + part + 1));
      // The minimum equals the byte just when the byte is not above the limit, which gives an
      // unsigned comparison that SSE2 lacks: 0x0A stays 0x0A and is marked, 0xC4 becomes 0x1A and
      // is not.
      const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(here, highest), here);
      const __m128i pair = _mm_and_si128(_mm_cmpeq_epi8(here, first), _mm_cmpeq_epi8(next, second));
      ends |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(low))} << part;
      pairs |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(pair))} << part;
    }
    lineEnds[word] = ends;
    pairStarts[word] = pairs;
  }
}

// Joins two 32-bit masks, low half first. The cast to 32 unsigned bits comes before the widening
// because a mark at byte 31 makes the int negative, and sign extension would then set bits 32 to
// 63 as well.
__attribute__((target("avx2"))) std::uint64_t Avx2Mask(__m256i low, __m256i high) {
  return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(low))} |
         std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32;
}

__attribute__((target("avx2"))) void MarkByAvx2(const char* bytes, std::size_t wordCount,
                                                std::uint64_t* lineEnds,
                                                std::uint64_t* pairStarts) {
  const __m256i highest = _mm256_set1_epi8(kHighestLineEndCandidate);
  const __m256i first = _mm256_set1_epi8(kMarkedPair[0]);
  const __m256i second = _mm256_set1_epi8(kMarkedPair[1]);
  for (std::size_t word = 0; word < wordCount; ++word) {
    const char* chunk = bytes + word * 64;
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(chunk));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(chunk + 32));
    const __m256i lowNext = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(chunk + 1));
    const __m256i highNext = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(chunk + 33));
    lineEnds[word] = Avx2Mask(_mm256_cmpeq_epi8(_mm256_min_epu8(low, highest), low),
                              _mm256_cmpeq_epi8(_mm256_min_epu8(high, highest), high));
    pairStarts[word] = Avx2Mask(
        _mm256_and_si256(_mm256_cmpeq_epi8(low, first), _mm256_cmpeq_epi8(lowNext, second)),
        _mm256_and_si256(_mm256_cmpeq_epi8(high, first), _mm256_cmpeq_epi8(highNext, second)));
  }
}

// A word of 64 bytes in one register, compared into masks.
__attribute__((target("avx512bw"))) void MarkByAvx512(const char* bytes, std::size_t wordCount,
                                                      std::uint64_t* lineEnds,
                                                      std::uint64_t* pairStarts) {
  const __m512i highest = _mm512_set1_epi8(kHighestLineEndCandidate);
  const __m512i first = _mm512_set1_epi8(kMarkedPair[0]);
  const __m512i second = _mm512_set1_epi8(kMarkedPair[1]);
  for (std::size_t word = 0; word < wordCount; ++word) {
    const char* chunk = bytes + word * 64;
    const __m512i here = _mm512_loadu_si512(chunk);
    const __m512i next = _mm512_loadu_si512(chunk + 1);
    lineEnds[word] = _mm512_cmple_epu8_mask(here, highest);
    // The first comparison is the mask of the second, so a bit survives only where both bytes
    // match and no separate AND is needed.
    pairStarts[word] =
        _mm512_mask_cmpeq_epi8_mask(_mm512_cmpeq_epi8_mask(here, first), next, second);
  }
}
#endif

}  // namespace

std::vector<BlockMarker> SupportedMarkers() {
#if defined(__x86_64__)
  // SSE2 belongs to every x86-64 processor, so the list is never empty. Faster ways go behind
  // slower ones, since MarkBlock takes the last.
  std::vector<BlockMarker> markers{MarkBySse2};
  if (kProcessorHasAvx2) markers.push_back(MarkByAvx2);
  if (kProcessorHasAvx512) markers.push_back(MarkByAvx512);
  return markers;
#else
  return {MarkBytewise};
#endif
}

void MarkBlock(const char* bytes, std::size_t wordCount, std::uint64_t* lineEnds,
               std::uint64_t* pairStarts) {
  // Chosen once, on the first call; later calls cost only an indirect call.
  static const BlockMarker marker = SupportedMarkers().back();
  marker(bytes, wordCount, lineEnds, pairStarts);
}

}  // namespace dialsum
