// Code page 437, the PC's character set, in which usage logs and report files are written, as
// UTF-8 for whoever reads it outside the program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cp437 {

// The glyph a PC showed for the byte: the PC glyphs for 1-31 and 127, 0 as a blank.
std::string_view Glyph(std::uint8_t byte);

// The text as its characters: bytes 128-255 as the letters, lines and signs they stand for, and
// 0-127 as the ASCII they are, control bytes included.
std::string ToUtf8(std::string_view text);

// The text as a PC showed it: every byte as its glyph, so no control byte is left.
std::string GlyphsToUtf8(std::string_view text);

}  // namespace cp437
