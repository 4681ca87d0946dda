// The text functions of BASIC that the program's routines are written in: 1-based positions,
// reads past the end that give fewer characters or the empty text, never an error.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace basic {

// '0' to '9' only, whatever the locale.
inline constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// MID$(text, start, length): length < 0 means to the end. Inline: every column read of the
// scan goes through these.
inline std::string_view Mid(std::string_view text, std::int64_t start, std::int64_t length = -1) {
  if (start < 1) start = 1;
  const auto size = static_cast<std::int64_t>(text.size());
  if (start > size || length == 0) return {};
  const std::int64_t available = size - (start - 1);
  const std::int64_t count = (length < 0 || length > available) ? available : length;
  return {text.data() + (start - 1), static_cast<std::size_t>(count)};
}

inline std::string_view Left(std::string_view text, std::int64_t length) {
  if (length <= 0) return {};
  return text.substr(0, static_cast<std::size_t>(length));
}

inline std::string_view Right(std::string_view text, std::int64_t length) {
  if (length <= 0) return {};
  const auto size = static_cast<std::int64_t>(text.size());
  if (length >= size) return text;
  return text.substr(static_cast<std::size_t>(size - length));
}

// The first c at or after from, or npos: sixteen characters at a time and inline, since a log
// line is short and a call of memchr costs as much as the search.
inline std::size_t FindCharacter(std::string_view text, char c, std::size_t from) {
  std::size_t at = from;
#if defined(__SSE2__)
  constexpr std::size_t kBlock = 16;
  const __m128i wanted = _mm_set1_epi8(c);
  const auto matches = [&](std::size_t blockAt) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + blockAt));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted)));
  };
  for (; at + kBlock <= text.size(); at += kBlock) {
    if (const unsigned found = matches(at); found != 0) return at + std::countr_zero(found);
  }
  // The last block overlaps the one before, so that no load leaves the text.
  if (at < text.size() && text.size() >= kBlock) {
    const std::size_t last = text.size() - kBlock;
    const unsigned found = matches(last) & (~0u << (at - last));
    return found != 0 ? last + std::countr_zero(found) : std::string_view::npos;
  }
#endif
  for (; at < text.size(); ++at) {
    if (text[at] == c) return at;
  }
  return std::string_view::npos;
}

// INSTR(start, text, find): 1-based position of find at or after start, 0 when not found.
// An empty find is found at start when start lies within the text.
inline std::int64_t Instr(std::int64_t start, std::string_view text, std::string_view find) {
  if (start < 1) start = 1;
  const auto size = static_cast<std::int64_t>(text.size());
  if (start > size) return 0;
  if (find.empty()) return start;
  // One character is looked for alone, as most searches of a log line are.
  const auto at = find.size() == 1
                      ? FindCharacter(text, find.front(), static_cast<std::size_t>(start - 1))
                      : text.find(find, static_cast<std::size_t>(start - 1));
  return at == std::string_view::npos ? 0 : static_cast<std::int64_t>(at) + 1;
}

// VAL: leading blanks skipped, an optional sign, digits, an optional point and digits; the
// number ends at the first character that cannot continue it; 0 when there is none.
double Val(std::string_view text);

// CINT: to the nearest whole number, halves to the even number.
std::int64_t RoundHalfEven(double value);

// UCASE$ and LCASE$: ASCII letters only, as DOS did.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
inline constexpr char UpperLetter(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
inline constexpr char LowerLetter(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// RTRIM$ and LTRIM$: blanks only.
inline std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

inline std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

inline std::string_view Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

}  // namespace basic
