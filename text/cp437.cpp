/*
 * Turns code page 437 bytes into UTF-8 by table lookup, with the byte value as the index. One
 * function returns a single glyph, one replaces just the bytes from 128 up, and one replaces every
 * byte. Nothing is kept between calls.
 */
#include "text/cp437.h"

#include <array>

namespace cp437 {
namespace {

// Each byte as the glyph a PC showed for it; 0 shows as a blank.
// clang-format off
constexpr std::array<std::string_view, 256> kGlyphs{{
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•",
    "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨",
    "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
    " ", "!", "\"", "#", "$", "%", "&", "'",
    "(", ")", "*", "+", ",", "-", ".", "/",
    "0", "1", "2", "3", "4", "5", "6", "7",
    "8", "9", ":", ";", "<", "=", ">", "?",
    "@", "A", "B", "C", "D", "E", "F", "G",
    "H", "I", "J", "K", "L", "M", "N", "O",
    "P", "Q", "R", "S", "T", "U", "V", "W",
    "X", "Y", "Z", "[", "\\", "]", "^", "_",
    "`", "a", "b", "c", "d", "e", "f", "g",
    "h", "i", "j", "k", "l", "m", "n", "o",
    "p", "q", "r", "s", "t", "u", "v", "w",
    "x", "y", "z", "{", "|", "}", "~", "⌂",
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç",
    "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù",
    "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º",
    "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖",
    "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟",
    "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫",
    "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ",
    "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈",
    "°", "∙", "·", "√", "ⁿ", "²", "■", " ",
}};
// clang-format on

}  // namespace

// A byte cannot index outside the 256 entries, so no range check is needed. The view points at a
// literal and stays valid for the whole run.
std::string_view Glyph(std::uint8_t byte) { return kGlyphs[byte]; }

std::string ToUtf8(std::string_view text) {
  std::string utf8;
  // Only a lower bound: é takes two bytes in UTF-8 and █ three, so the string may still grow.
  utf8.reserve(text.size());
  for (const char ch : text) {
    // Where char is signed, bytes from 128 up are negative and would fail both the test and the
    // index without this cast.
    const auto byte = static_cast<std::uint8_t>(ch);
    if (byte >= 0x80) {
      utf8 += kGlyphs[byte];
    } else {
      utf8 += ch;
    }
  }
  return utf8;
}

// Line ends are replaced too: CR becomes ♪ and LF becomes ◙.
std::string GlyphsToUtf8(std::string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (const char ch : text) utf8 += kGlyphs[static_cast<std::uint8_t>(ch)];
  return utf8;
}

}  // namespace cp437
