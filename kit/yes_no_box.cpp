/*
 * Asks a question until it is answered and returns -1 for Yes, 0 for No; keys without a meaning
 * here just go round the loop again.
 */
#include "kit/dialogue_box.h"
#include "kit/kit.h"

namespace kit {

int YesNoBox(int defaultYes, int row, std::string_view question, int attr, int mouse) {
  constexpr int kYes = 0;
  constexpr int kNo = 1;
  detail::DialogueBox box(row, "Verify", std::string(question) + "?",
                          attr == 0 ? MakeAttr(14, 1) : attr, {"Yes", "No"}, mouse != 0);
  // Any default other than 1 marks No.
  int marked = defaultYes == 1 ? kYes : kNo;
  for (;;) {
    box.Mark(marked);
    const detail::DialogueInput input = box.WaitForInput();
    // A chosen button answers at once, whichever one is marked.
    if (input.button >= 0) return input.button == kYes ? -1 : 0;
    switch (input.key) {
      case 'Y':
      case 'y':
        return -1;
      case 'N':
      case 'n':
        return 0;
      case keys::kEnter:
        return marked == kYes ? -1 : 0;
      case keys::kTab:
        marked = marked == kYes ? kNo : kYes;
        break;
      default:
        break;
    }
  }
}

}  // namespace kit
