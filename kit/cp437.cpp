/*
 * Copies the glyph text looked up for one byte into an owned string.
 */
#include "text/cp437.h"

#include "kit/headless.h"

namespace kit {

std::string Cp437ToUtf8(std::uint8_t ch) { return std::string(cp437::Glyph(ch)); }

}  // namespace kit
