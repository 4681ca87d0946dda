// How each code page 437 byte is shown on a terminal, and which byte a typed character is.
#pragma once

#include <cstdint>

namespace kit {

// The Unicode character a PC showed for the byte (the PC glyphs for 0-31 and 127).
char32_t Cp437ToCodepoint(std::uint8_t ch);

// The byte of a typed character: ASCII as it is, others by their glyph in 128-255; -1 when code
// page 437 has no such character. Control characters and the glyphs of 0-31 and 127 give -1: those
// bytes are typed as control keys.
int CodepointToCp437(char32_t codepoint);

// The look of a byte on a terminal without UTF-8: a letter of the terminal's VT100 line-drawing
// set (0 when there is none), and the ASCII look-alike used where the terminal has no such set.
struct FallbackGlyph {
  char lineDrawing;
  char ascii;
};
FallbackGlyph AsciiFallback(std::uint8_t ch);

}  // namespace kit
