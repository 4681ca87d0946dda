// Reading one UTF-8 character off the front of a byte string.
#pragma once

#include <cstddef>
#include <string_view>

namespace kit {

struct Utf8Char {
  enum class Status { kOk, kIncomplete, kInvalid };
  Status status = Status::kInvalid;
  char32_t codepoint = 0;
  std::size_t length = 1;  // bytes taken; an invalid lead byte counts as one
};

// bytes must not be empty. Overlong forms, surrogates and values past U+10FFFF are invalid.
Utf8Char DecodeUtf8(std::string_view bytes);

}  // namespace kit
