// The bottom-line text with which the program waits for any key.
#pragma once

#include <string_view>

namespace dialsum {

inline constexpr std::string_view kHitAnyKey = "Hit any Key to Continue";

}  // namespace dialsum
