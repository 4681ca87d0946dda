// A left click as the kit's boxes count it: the button let go over what it went down on.
#pragma once

#include <optional>
#include <utility>

namespace kit::detail {

class LeftClick {
 public:
  // Takes one reading of the left button and of what the pointer is over (a button, a row);
  // gives that when the reading ends a click on it.
  std::optional<int> Read(bool leftDown, int under) {
    if (leftDown) {
      if (!wentDownOn_) wentDownOn_ = under;
      return std::nullopt;
    }
    const std::optional<int> wentDownOn = std::exchange(wentDownOn_, std::nullopt);
    return wentDownOn == under ? wentDownOn : std::nullopt;
  }

 private:
  std::optional<int> wentDownOn_;  // while the button is held
};

}  // namespace kit::detail
