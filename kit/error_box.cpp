/*
 * Draws an error dialogue with one button and loops on its input until Enter or button 0, "Okay",
 * ends it.
 */
#include "kit/dialogue_box.h"
#include "kit/kit.h"

namespace kit {

void ErrorBox(int row, std::string_view message, int attr, int mouse) {
  detail::DialogueBox box(row, "Error", message, attr == 0 ? MakeAttr(14, 4) : attr, {"Okay"},
                          mouse != 0);
  box.Mark(0);
  for (;;) {
    const detail::DialogueInput input = box.WaitForInput();
    if (input.button == 0 || input.key == keys::kEnter) return;
  }
}

}  // namespace kit
