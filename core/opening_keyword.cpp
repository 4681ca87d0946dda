/*
 * Looks through a message once for the three keywords that can open a call record. "Dialing" ends
 * the search at once, while the other two are only noted, because a "Dialing" further on would
 * still win. With SSE2 a filter picks likely positions and the plain loop does the rest; both ask
 * Search::Check, so the answer is the same without SSE2.
 */
#include "core/opening_keyword.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dialsum {

namespace {

constexpr std::string_view kDialing = "Dialing";
constexpr std::string_view kCalling = "Calling";
constexpr std::string_view kFaxStarted = "Fax started";

struct Search {
  std::string_view message;
  bool calling = false;
  bool faxStarted = false;

  // True when "Dialing" starts at position at, which settles the search.
  bool Check(std::size_t at) {
    // at must lie inside the message, since front() of an empty view is undefined; both loops keep
    // to this.
    const std::string_view rest = message.substr(at);
    switch (rest.front()) {
      case 'D':
        return rest.starts_with(kDialing);
      case 'C':
        calling = calling || rest.starts_with(kCalling);
        return false;
      case 'F':
        faxStarted = faxStarted || rest.starts_with(kFaxStarted);
        return false;
      default:
        return false;
    }
  }

  OpeningKeyword Result() const {
    // The order of these tests sets the precedence, wherever in the message the words stood.
    if (calling) return OpeningKeyword::kCalling;
    if (faxStarted) return OpeningKeyword::kFaxStarted;
    return OpeningKeyword::kNone;
  }
};

}  // namespace

OpeningKeyword FindOpeningKeyword(std::string_view message) {
  Search search{message};
  std::size_t at = 0;
#if defined(__SSE2__)
  // Candidates are the pairs "Di", "Ca" and "Fa"; sixteen positions at a time while the
  // second byte of the last pair still lies inside the message.
  const char* data = message.data();
  // These letters are the first two of each keyword; a keyword changed or added needs its pair
  // here too.
  const __m128i d = _mm_set1_epi8('D');
  const __m128i c = _mm_set1_epi8('C');
  const __m128i f = _mm_set1_epi8('F');
  const __m128i i = _mm_set1_epi8('i');
  const __m128i a = _mm_set1_epi8('a');
  // With 40 characters the blocks start at 0 and 16; at 32 the test 49 <= 40 fails, and positions
  // 32 to 39 are left to the plain loop.
  for (; at + 17 <= message.size(); at += 16) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 1));
    const __m128i secondIsA = _mm_cmpeq_epi8(second, a);
    const __m128i pairs = _mm_or_si128(
        _mm_and_si128(_mm_cmpeq_epi8(first, d), _mm_cmpeq_epi8(second, i)),
        _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(first, c), _mm_cmpeq_epi8(first, f)), secondIsA));
    // Bit k stands for position at + k. The lowest set bit is taken and then cleared, so a mask of
    // binary 100100 checks positions 2 and 5.
    for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(pairs)); mask != 0;
         mask &= mask - 1) {
      if (search.Check(at + static_cast<std::size_t>(__builtin_ctz(mask)))) {
        return OpeningKeyword::kDialing;
      }
    }
  }
#endif
  for (; at < message.size(); ++at) {
    if (search.Check(at)) return OpeningKeyword::kDialing;
  }
  return search.Result();
}

}  // namespace dialsum
