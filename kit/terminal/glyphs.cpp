#include "kit/terminal/glyphs.h"

#include <array>

#include "kit/terminal/utf8.h"
#include "text/cp437.h"

namespace kit {
namespace {

// 0-31 and 127-255; 32-126 show as themselves. Double lines have no line-drawing letters of their
// own and take the single ones.
constexpr std::array<FallbackGlyph, 32> kControlFallbacks{{
    {0, ' '},   {0, 'o'},   {0, '@'},   {0, '*'},   {'`', '*'}, {0, '*'}, {0, '*'},   {'~', '.'},
    {0, '#'},   {0, 'o'},   {0, '#'},   {0, 'm'},   {0, 'f'},   {0, 'd'}, {0, 'd'},   {0, '*'},
    {'+', '>'}, {',', '<'}, {0, '|'},   {0, '!'},   {0, 'P'},   {0, 'S'}, {0, '='},   {0, '|'},
    {'-', '^'}, {'.', 'v'}, {'+', '>'}, {',', '<'}, {0, 'L'},   {0, '-'}, {'-', '^'}, {'.', 'v'},
}};

// Indexed by byte minus 127, so the 129 entries run from 127 to 255 and byte 196 reads entry 69.
// An entry added or dropped in the middle would shift all the later ones.
constexpr std::array<FallbackGlyph, 129> kHighFallbacks{{
    {0, '^'},  // 127
    {0, 'C'},   {0, 'u'},   {0, 'e'},   {0, 'a'},   {0, 'a'},   {0, 'a'},   {0, 'a'},   {0, 'c'},
    {0, 'e'},   {0, 'e'},   {0, 'e'},   {0, 'i'},   {0, 'i'},   {0, 'i'},   {0, 'A'},   {0, 'A'},
    {0, 'E'},   {0, 'a'},   {0, 'A'},   {0, 'o'},   {0, 'o'},   {0, 'o'},   {0, 'u'},   {0, 'u'},
    {0, 'y'},   {0, 'O'},   {0, 'U'},   {0, 'c'},   {'}', 'L'}, {0, 'Y'},   {0, 'P'},   {0, 'f'},
    {0, 'a'},   {0, 'i'},   {0, 'o'},   {0, 'u'},   {0, 'n'},   {0, 'N'},   {0, 'a'},   {0, 'o'},
    {0, '?'},   {0, '-'},   {0, '-'},   {0, '%'},   {0, '%'},   {0, '!'},   {0, '<'},   {0, '>'},
    {'a', ':'}, {'a', '%'}, {'a', '#'}, {'x', '|'}, {'u', '+'}, {'u', '+'}, {'u', '+'}, {'k', '+'},
    {'k', '+'}, {'u', '+'}, {'x', '|'}, {'k', '+'}, {'j', '+'}, {'j', '+'}, {'j', '+'}, {'k', '+'},
    {'m', '+'}, {'v', '+'}, {'w', '+'}, {'t', '+'}, {'q', '-'}, {'n', '+'}, {'t', '+'}, {'t', '+'},
    {'m', '+'}, {'l', '+'}, {'v', '+'}, {'w', '+'}, {'t', '+'}, {'q', '='}, {'n', '+'}, {'v', '+'},
    {'v', '+'}, {'w', '+'}, {'w', '+'}, {'m', '+'}, {'m', '+'}, {'l', '+'}, {'l', '+'}, {'n', '+'},
    {'n', '+'}, {'j', '+'}, {'l', '+'}, {'0', '#'}, {0, '_'},   {0, '|'},   {0, '|'},   {0, '"'},
    {0, 'a'},   {0, 'B'},   {0, 'G'},   {'{', 'p'}, {0, 'E'},   {0, 's'},   {0, 'u'},   {0, 't'},
    {0, 'O'},   {0, 'O'},   {0, 'O'},   {0, 'd'},   {0, '8'},   {0, 'o'},   {0, 'e'},   {0, 'n'},
    {0, '='},   {'g', '+'}, {'z', '>'}, {'y', '<'}, {0, '('},   {0, ')'},   {0, '/'},   {0, '~'},
    {'f', 'o'}, {'~', '.'}, {'~', '.'}, {0, 'v'},   {0, 'n'},   {0, '2'},   {0, '#'},   {0, ' '},
}};

// Code page 437 bytes by character, for the characters above ASCII.
struct Cp437ByCodepoint {
  Cp437ByCodepoint() {
    for (int ch = 128; ch < 256; ++ch) {
      codepoints[ch - 128] = Cp437ToCodepoint(static_cast<std::uint8_t>(ch));
    }
  }
  // A linear search over 128 entries, in which the lowest byte wins if two share a character; -1
  // when none matches.
  int Find(char32_t codepoint) const {
    for (int i = 0; i < 128; ++i) {
      if (codepoints[i] == codepoint) return 128 + i;
    }
    return -1;
  }
  // Entry i belongs to byte 128 + i.
  std::array<char32_t, 128> codepoints{};
};

}  // namespace

char32_t Cp437ToCodepoint(std::uint8_t ch) { return DecodeUtf8(cp437::Glyph(ch)).codepoint; }

int CodepointToCp437(char32_t codepoint) {
  // Printable ASCII has the same number in both sets and needs no table.
  if (codepoint >= 32 && codepoint < 127) return static_cast<int>(codepoint);
  // Catches what the line above let through below 128: control characters and 127.
  if (codepoint < 128) return -1;
  // Built once, on the first call that gets this far, and kept for later calls.
  static const Cp437ByCodepoint table;
  return table.Find(codepoint);
}

FallbackGlyph AsciiFallback(std::uint8_t ch) {
  // The three ranges, 0-31, 32-126 and 127-255, cover each value of a byte, so neither table is
  // read outside its bounds.
  if (ch < 32) return kControlFallbacks[ch];
  if (ch < 127) return {0, static_cast<char>(ch)};
  return kHighFallbacks[ch - 127];
}

}  // namespace kit
