#include "dates/pause.h"

#include <cmath>

#include "kit/backend.h"
#include "kit/kit.h"

namespace dates {
namespace {

// The pause is reckoned in single precision: in double some would floor to another tick count.
constexpr float kTicksPerSecond = static_cast<float>(kit::kTicksPerSecond);
constexpr float kLongestPause = 3600.0f;

}  // namespace

void PauseSeconds(float seconds) {
  if (seconds <= 0.0f || seconds >= kLongestPause) return;
  kit::WaitTicks(static_cast<int>(std::floor(seconds * kTicksPerSecond)));
}

}  // namespace dates
