/*
 * Takes the character's length from its lead byte, gathers six bits from each continuation byte,
 * and checks the value last.
 */
#include "kit/terminal/utf8.h"

namespace kit {

Utf8Char DecodeUtf8(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return {Utf8Char::Status::kOk, lead, 1};
  std::size_t length = 0;
  char32_t codepoint = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, codepoint = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codepoint = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codepoint = lead & 0x07, smallest = 0x10000;
  } else {
    return {};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return {Utf8Char::Status::kIncomplete, 0, 0};
    const auto next = static_cast<unsigned char>(bytes[i]);
    // Only the lead byte is given up, so the byte that broke the sequence can be read as a start
    // itself.
    if ((next & 0xC0) != 0x80) return {};
    codepoint = (codepoint << 6) | (next & 0x3F);
  }
  // C0 AF decodes to 0x2F, below the 0x80 that two bytes must reach, so both bytes are taken as
  // invalid.
  if (codepoint < smallest || codepoint > 0x10FFFF ||
      (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
    return {Utf8Char::Status::kInvalid, 0, length};
  }
  return {Utf8Char::Status::kOk, codepoint, length};
}

}  // namespace kit
