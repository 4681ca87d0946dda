/*
 * Both waits present the screen before pausing, so the latest drawing is visible meanwhile; a wait
 * of zero or less returns without presenting.
 */
#include "kit/kit.h"
#include "kit/kit_state.h"

namespace kit {

void WaitTicks(int ticks) {
  if (ticks <= 0) return;
  detail::KitState& state = detail::State();
  state.backend->Present(*state.screen);
  state.backend->WaitTicks(ticks);
}

void WaitMilliseconds(int milliseconds) {
  if (milliseconds <= 0) return;
  detail::KitState& state = detail::State();
  state.backend->Present(*state.screen);
  state.backend->WaitMilliseconds(milliseconds);
}

}  // namespace kit
