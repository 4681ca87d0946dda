// The colour numbers of the PC's text screen that the program's screens are drawn in.
#pragma once

namespace dialsum {

inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;

}  // namespace dialsum
