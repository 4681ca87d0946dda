/*
 * Checks the mappings between PC character bytes, Unicode and what a plain terminal can draw.
 * Cp437ToCodepoint picks the glyph to show, AsciiFallback gives a substitute in line-drawing
 * letters and ASCII, and CodepointToCp437 turns a typed character back into its byte.
 */
#include "kit/terminal/glyphs.h"

#include <gtest/gtest.h>

namespace {

TEST(Glyphs, PcGlyphsOfBoxShadeArrowAndControlBytes) {
  struct Case {
    int ch;
    char32_t glyph;
  };
  for (const Case& c :
       {Case{201, U'╔'}, Case{187, U'╗'}, Case{196, U'─'}, Case{179, U'│'}, Case{195, U'├'},
        Case{180, U'┤'}, Case{176, U'░'}, Case{177, U'▒'}, Case{219, U'█'}, Case{1, U'☺'},
        Case{24, U'↑'}, Case{25, U'↓'}, Case{16, U'►'}, Case{127, U'⌂'}, Case{130, U'é'},
        Case{0, U' '}, Case{65, U'A'}}) {
    EXPECT_EQ(kit::Cp437ToCodepoint(static_cast<std::uint8_t>(c.ch)), c.glyph) << c.ch;
  }
}

// The bounds shut out codes 0-31, 127 and 128-159, which a terminal could take as commands rather
// than print.
TEST(Glyphs, NoByteIsShownAsAControlCharacter) {
  for (int ch = 0; ch < 256; ++ch) {
    const char32_t glyph = kit::Cp437ToCodepoint(static_cast<std::uint8_t>(ch));
    EXPECT_TRUE(glyph >= 32 && glyph != 127 && !(glyph >= 0x80 && glyph < 0xA0)) << ch;
    const char ascii = kit::AsciiFallback(static_cast<std::uint8_t>(ch)).ascii;
    EXPECT_TRUE(ascii >= 32 && ascii < 127) << ch;
  }
}

// A lineDrawing of 0 means the set has no such shape, leaving the ASCII character. Single and
// double lines share a letter: corners 201 and 218 both give 'l'.
TEST(Glyphs, FallbackDrawsLinesWithTheTerminalsSetAndTheRestInAscii) {
  struct Case {
    int ch;
    char lineDrawing, ascii;
  };
  for (const Case& c :
       {Case{201, 'l', '+'}, Case{218, 'l', '+'}, Case{187, 'k', '+'}, Case{188, 'j', '+'},
        Case{200, 'm', '+'}, Case{196, 'q', '-'}, Case{205, 'q', '='}, Case{179, 'x', '|'},
        Case{186, 'x', '|'}, Case{195, 't', '+'}, Case{180, 'u', '+'}, Case{197, 'n', '+'},
        Case{176, 'a', ':'}, Case{219, '0', '#'}, Case{24, '-', '^'},  Case{25, '.', 'v'},
        Case{16, '+', '>'},  Case{17, ',', '<'},  Case{248, 'f', 'o'}, Case{130, 0, 'e'},
        Case{153, 0, 'O'},   Case{1, 0, 'o'},     Case{65, 0, 'A'},    Case{254, 0, '#'},
        Case{255, 0, ' '}}) {
    const kit::FallbackGlyph fallback = kit::AsciiFallback(static_cast<std::uint8_t>(c.ch));
    EXPECT_EQ(fallback.lineDrawing, c.lineDrawing) << c.ch;
    EXPECT_EQ(fallback.ascii, c.ascii) << c.ch;
  }
}

// Bytes 128-255 must have distinct glyphs for this round trip. The glyphs of bytes 1-31 give -1,
// so a typed '☺' cannot arrive as control code 1.
TEST(Glyphs, TypedCharactersFindTheirBytes) {
  for (int ch = 128; ch < 256; ++ch) {
    EXPECT_EQ(kit::CodepointToCp437(kit::Cp437ToCodepoint(static_cast<std::uint8_t>(ch))), ch)
        << ch;
  }
  for (int ch = 32; ch < 127; ++ch) EXPECT_EQ(kit::CodepointToCp437(static_cast<char32_t>(ch)), ch);
  for (int ch = 1; ch < 32; ++ch) {
    EXPECT_EQ(kit::CodepointToCp437(kit::Cp437ToCodepoint(static_cast<std::uint8_t>(ch))), -1)
        << ch;
  }
  EXPECT_EQ(kit::CodepointToCp437(U'€'), -1);
  EXPECT_EQ(kit::CodepointToCp437(0x7F), -1);
}

}  // namespace
