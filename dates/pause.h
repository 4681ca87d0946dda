// Timed pauses on the PC clock.
#pragma once

namespace dates {

// Waits the seconds (in whole clock ticks, 18.2 a second); returns at once unless the wait
// is above 0 and below an hour.
void PauseSeconds(float seconds);

}  // namespace dates
