/*
 * Builds a dialogue box whose lifetime is that of its window: the constructor measures, opens and
 * fills it, and the destructor closes it. The constructor only works out where the buttons go;
 * they appear on screen with the first call of Mark, so that has to come before waiting for an
 * answer. The stored button positions then serve both the drawing and the hit test for clicks.
 */
#include "kit/dialogue_box.h"

#include <algorithm>
#include <optional>

#include "kit/kit.h"
#include "kit/kit_state.h"
#include "kit/left_click.h"

namespace kit::detail {
namespace {

constexpr int kFrameDouble = 2;
constexpr int kShadowDimmedRight = 4;
constexpr int kButtonGap = 3;
constexpr int kSideMargin = 3;      // the frame and two blanks on each side of the text
constexpr int kRowsBesideText = 5;  // frame, blank, (text), blank, buttons, frame

std::string ButtonFace(const std::string& label, bool marked) {
  // Both faces are the label plus 4 characters, so a redraw covers the old brackets and nothing
  // shifts.
  return marked ? "[ " + label + " ]" : "  " + label + "  ";
}

}  // namespace

// Bits 4 to 6 hold the background. A box already on background 7 gets 15 on 0, since 0 on 7 would
// not stand out there.
int HighlightAttr(int attr) { return ((attr >> 4) & 7) == 7 ? MakeAttr(15, 0) : MakeAttr(0, 7); }

std::vector<std::string> WrapText(std::string_view text, int width) {
  std::vector<std::string> lines;
  while (text.size() > static_cast<std::size_t>(width)) {
    // The search includes the position just past the width, so a word that exactly fills the line
    // stays whole: "hello world" at width 5 is cut after "hello".
    std::size_t cut = text.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) cut = width;
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  lines.emplace_back(text);
  return lines;
}

DialogueBox::DialogueBox(int row, std::string_view title, std::string_view text, int attr,
                         std::vector<std::string> labels, bool mouse)
    : attr_(attr), mouse_(mouse), pointerWasVisible_(State().screen->pointerVisible) {
  const std::vector<std::string> lines = WrapText(text, kMaxTextWidth);
  // Starting one gap below zero cancels the gap added after the last button: "Yes" and "No" give
  // -3 + 10 + 9 = 16.
  int buttonsWidth = -kButtonGap;
  for (const std::string& label : labels) {
    buttonsWidth += static_cast<int>(label.size()) + 4 + kButtonGap;
  }
  int contentWidth = std::max(buttonsWidth, static_cast<int>(title.size()) + 2);
  for (const std::string& line : lines) {
    contentWidth = std::max(contentWidth, static_cast<int>(line.size()));
  }
  const int width = contentWidth + 2 * kSideMargin;
  const int height = static_cast<int>(lines.size()) + kRowsBesideText;
  const int left = (kScreenColumns - width) / 2 + 1;
  // On 25 rows a box 8 high starts at row 17 at the lowest, which leaves the last row free beneath
  // it. Row 1 is the limit for a very tall box.
  const int top = std::max(1, std::min(row, ScreenRows() - height));

  OpenWindow(top, left, height, width, attr, kFrameDouble, kShadowDimmedRight, 0);
  const std::string heading = " " + std::string(title) + " ";
  FastPrint(top, left + (width - static_cast<int>(heading.size())) / 2, heading, attr);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int lineCol = left + kSideMargin + (contentWidth - static_cast<int>(lines[i].size())) / 2;
    FastPrint(top + 2 + static_cast<int>(i), lineCol, lines[i], attr);
  }
  buttonRow_ = top + height - 2;
  int buttonCol = left + kSideMargin + (contentWidth - buttonsWidth) / 2;
  for (std::string& label : labels) {
    // The width has to be taken before the label is moved away.
    const int buttonWidth = static_cast<int>(label.size()) + 4;
    buttons_.push_back({std::move(label), buttonCol, buttonWidth});
    buttonCol += buttonWidth + kButtonGap;
  }
  if (mouse_) MouseShow();
}

DialogueBox::~DialogueBox() {
  // The pointer is hidden only if it was hidden before the box opened.
  if (mouse_ && !pointerWasVisible_) MouseHide();
  CloseWindow(0);
}

void DialogueBox::Mark(int button) {
  for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
    const Button& face = buttons_[i];
    FastPrint(buttonRow_, face.col, ButtonFace(face.label, i == button),
              i == button ? HighlightAttr(attr_) : attr_);
  }
}

int DialogueBox::ButtonAt(int row, int col) const {
  if (row != buttonRow_) return -1;
  for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
    if (col >= buttons_[i].col && col < buttons_[i].col + buttons_[i].width) return i;
  }
  return -1;
}

DialogueInput DialogueBox::WaitForInput() const {
  if (!mouse_) return {GetKey(), -1};
  // Kept outside the loop because it follows the button from one reading to the next.
  LeftClick click;
  for (;;) {
    if (KeyWaiting()) return {GetKey(), -1};
    int left, right, x, y;
    MouseState(left, right, x, y);
    // Mouse positions count eighths of a cell from 0, so x = 16 to 23 is column 3. A click beside
    // the buttons gives -1 and the wait goes on.
    const std::optional<int> clicked = click.Read(left != 0, ButtonAt(y / 8 + 1, x / 8 + 1));
    if (clicked && *clicked >= 0) return {0, *clicked};
  }
}

}  // namespace kit::detail
