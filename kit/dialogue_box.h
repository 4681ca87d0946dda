// The framed, shadowed box with a title, a text and a row of buttons that the kit's dialogues
// share: its geometry, its drawing and how it waits for an answer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kit::detail {

// What the user gave: a key, or a click on a button (index into the labels).
struct DialogueInput {
  int key = 0;
  int button = -1;
};

class DialogueBox {
 public:
  // row is the box's top row; a box too tall for the rows below it is moved up. The box is
  // centred across the screen and sized to its text, which is wrapped to kMaxTextWidth.
  DialogueBox(int row, std::string_view title, std::string_view text, int attr,
              std::vector<std::string> labels, bool mouse);
  ~DialogueBox();
  DialogueBox(const DialogueBox&) = delete;
  DialogueBox& operator=(const DialogueBox&) = delete;

  // Shows the marked button in brackets and the highlight colour, the others plain.
  void Mark(int button);
  DialogueInput WaitForInput() const;

  static constexpr int kMaxTextWidth = 66;

 private:
  struct Button {
    std::string label;
    int col;
    int width;
  };
  int ButtonAt(int row, int col) const;

  int attr_;
  bool mouse_;
  bool pointerWasVisible_;
  int buttonRow_ = 0;
  std::vector<Button> buttons_;
};

// The colour of a marked button or a selection bar in a box of colour attr.
int HighlightAttr(int attr);

// Splits text into lines of at most width characters, at blanks where it can.
std::vector<std::string> WrapText(std::string_view text, int width);

}  // namespace kit::detail
