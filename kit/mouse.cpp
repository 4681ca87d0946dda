#include <algorithm>

#include "kit/kit.h"
#include "kit/kit_state.h"

namespace kit {
namespace {

void PlacePointer(Screen& screen, int x, int y) {
  screen.pointerCol = std::clamp(x / 8 + 1, 1, kScreenColumns);
  screen.pointerRow = std::clamp(y / 8 + 1, 1, screen.rows);
}

}  // namespace

int MouseReset() {
  detail::KitState& state = detail::State();
  // As the mouse driver's reset did, the pointer starts hidden.
  state.screen->pointerVisible = false;
  return state.backend->MousePresent() ? -1 : 0;
}

void MouseShow() { detail::State().screen->pointerVisible = true; }
void MouseHide() { detail::State().screen->pointerVisible = false; }

void MouseState(int& left, int& right, int& x, int& y) {
  detail::KitState& state = detail::State();
  state.backend->Present(*state.screen);
  const MouseSample sample = state.backend->ReadMouse();
  PlacePointer(*state.screen, sample.x, sample.y);
  // Until the mouse has been used, its position is a guess: the pointer stays undrawn.
  if (sample.reported) state.screen->pointerPlaced = true;
  left = sample.left ? -1 : 0;
  right = sample.right ? -1 : 0;
  x = sample.x;
  y = sample.y;
}

void MouseMoveTo(int x, int y) {
  detail::KitState& state = detail::State();
  state.backend->MoveMouse(x, y);
  PlacePointer(*state.screen, x, y);
}

}  // namespace kit
