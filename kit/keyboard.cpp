#include "kit/kit.h"
#include "kit/kit_state.h"

namespace kit {
namespace {

// Short enough to feel instant, long enough that a polling loop sleeps instead of spinning.
constexpr int kKeyPollMs = 50;
constexpr int kKeyWaitingPollMs = 10;

}  // namespace

int GetKey() {
  detail::KitState& state = detail::State();
  if (state.lookAhead) {
    const int key = *state.lookAhead;
    state.lookAhead.reset();
    return key;
  }
  state.backend->Present(*state.screen);
  for (;;) {
    if (const std::optional<int> key = state.backend->ReadKey(kKeyPollMs)) return *key;
  }
}

int KeyWaiting() {
  detail::KitState& state = detail::State();
  if (state.lookAhead) return -1;
  state.backend->Present(*state.screen);
  state.lookAhead = state.backend->ReadKey(kKeyWaitingPollMs);
  return state.lookAhead ? -1 : 0;
}

void FlushKeys() {
  detail::KitState& state = detail::State();
  state.lookAhead.reset();
  state.backend->DiscardKeys();
}

}  // namespace kit
