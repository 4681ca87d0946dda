#include "dates/pause.h"

#include <cmath>

#include "kit/kit.h"

namespace dates {
namespace {

constexpr float kTicksPerSecond = 18.2f;
constexpr float kLongestPause = 3600.0f;

}  // namespace

void PauseSeconds(float seconds) {
  if (seconds <= 0.0f || seconds >= kLongestPause) return;
  kit::WaitTicks(static_cast<int>(std::floor(seconds * kTicksPerSecond)));
}

}  // namespace dates
