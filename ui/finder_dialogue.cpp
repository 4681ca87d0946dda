/*
 * Lists the files that match a mask in a window and lets the user pick one by keyboard or mouse.
 * The names are gathered and sorted first, then Open draws the window and Run polls the keys and,
 * when in use, the mouse until a choice or a cancel sets the done flag. Two values work together
 * throughout: the 1-based selected name and the 0-based row its bar stands on, whose difference
 * fixes which names are visible. Open must come before Run, which closes the window again.
 */
#include "ui/finder_dialogue.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "kit/kit.h"
#include "text/basic_text.h"
#include "ui/file_finder.h"
#include "ui/frames.h"

namespace ui {

namespace {

constexpr int kListTop = 10;
constexpr int kVisibleRows = 9;
constexpr int kLastCursorRow = kVisibleRows - 1;
constexpr int kListLeft = 27;
constexpr int kListRight = 40;
constexpr int kNameColumn = 28;
constexpr std::size_t kNameWidth = 12;
constexpr int kScrollColumn = 41;
constexpr int kTrackTop = 11;
constexpr int kTrackBottom = 17;
constexpr int kScrollBarAttr = 112;
constexpr int kArrowAttr = 15;
constexpr int kOkRow = 11;
constexpr int kCancelRow = 17;
constexpr int kButtonColumn = 47;
constexpr int kButtonWidth = 6;
// Between two readings of a button still held down: a release is seen at once to the eye.
constexpr int kReleasePollMs = 20;

constexpr char kUpArrow = 24;
constexpr char kDownArrow = 25;
constexpr char kThumb = static_cast<char>(219);
constexpr char kTrack = static_cast<char>(176);

enum Focus { kListFocus = 1, kOkFocus = 2, kCancelFocus = 3 };

// A hot zone in the mouse's eighths of a cell, hit strictly inside its bounds.
struct Zone {
  int top, bottom, left, right;
  bool Hit(int x, int y) const { return top < y && y < bottom && left < x && x < right; }
};

// Screen row r starts at y 8 * (r - 1), so list rows 10 to 18 start at y 72 to 136, between the
// bounds 64 and 144.
constexpr Zone kListZone{64, 144, 208, 304};
constexpr Zone kOkZone{72, 88, 360, 408};
constexpr Zone kCancelZone{120, 136, 360, 408};
constexpr Zone kUpZone{64, 80, 312, 328};
constexpr Zone kDownZone{128, 144, 312, 328};

std::vector<std::string> MatchingNames(std::string_view mask) {
  std::vector<std::string> names;
  std::string name(kNameWidth, ' ');
  kit::FindFirst(0, std::string(mask) + '\0', name);
  while (!basic::Trim(name).empty()) {
    // Copied out, as the next FindNext reuses the buffer; a blank name ends the search.
    names.emplace_back(basic::Trim(name));
    kit::FindNext(name);
  }
  kit::EndFind();
  return names;
}

class FinderDialogue {
 public:
  // count_ is taken from names_, which is declared before it and so already filled; the parameter
  // has been moved from by then.
  FinderDialogue(std::vector<std::string> names, int attr, int highlight, bool mouse)
      : names_(std::move(names)),
        count_(static_cast<int>(names_.size())),
        attr_(attr),
        highlight_(highlight),
        mouse_(mouse) {}

  void Open(std::string_view pathText) {
    kit::OpenWindow(6, 23, 15, 36, attr_, 4, 4, -1);
    DrawFrame(6, 23, 15, 36, 5, attr_);
    DrawFrame(9, 26, 11, 16, 9, attr_);
    DrawFrame(10, 45, 3, 10, 5, attr_);
    DrawFrame(16, 45, 3, 10, 5, attr_);
    kit::FastPrint(6, 35, " FindFile ", attr_);
    kit::FastPrint(8, 26, "Path:", attr_);
    kit::FastPrint(8, 32, pathText, attr_);
    kit::FastPrint(kOkRow, 49, "OK", attr_);
    kit::FastPrint(kCancelRow, kButtonColumn, "Cancel", attr_);
    kit::FastPrint(kListTop, kScrollColumn, std::string(1, kUpArrow), kArrowAttr);
    kit::FastPrint(kTrackTop, kScrollColumn, std::string(1, kThumb), kScrollBarAttr);
    for (int row = kTrackTop + 1; row <= kTrackBottom; ++row) {
      kit::FastPrint(row, kScrollColumn, std::string(1, kTrack), kScrollBarAttr);
    }
    kit::FastPrint(kListTop + kLastCursorRow, kScrollColumn, std::string(1, kDownArrow),
                   kArrowAttr);

    kit::ScrollArea(1, kListTop, kListLeft, kListTop + kLastCursorRow, kListRight, 0, attr_);
    for (int k = 0; k < kVisibleRows; ++k) ShowName(k, k + 1);
    // After the names, because printing them sets attr_ on the bar's row as well.
    ShowBar();
    if (mouse_) kit::MouseShow();
  }

  // The chosen name, or empty when cancelled.
  std::string Run() {
    while (!done_) {
      if (kit::KeyWaiting() != 0) {
        OnKey(kit::GetKey());
        continue;
      }
      if (!mouse_) continue;
      int left = 0, right = 0, x = 0, y = 0;
      kit::MouseState(left, right, x, y);
      if (left != 0) OnLeftButton(x, y);
    }
    if (mouse_) kit::MouseHide();
    kit::CloseWindow(-1);
    // An empty list has count_ 0 while selected_ is still 1, so accepting there gives an empty
    // name instead of a read past the end.
    if (cancelled_ || selected_ > count_) return {};
    return names_[static_cast<std::size_t>(selected_ - 1)];
  }

 private:
  void OnKey(int key) {
    switch (key) {
      case kit::keys::kDown:
        Down();
        break;
      case kit::keys::kUp:
        Up();
        break;
      case kit::keys::kTab:
        SetFocus(focus_ % 3 + 1);
        break;
      case kit::keys::kShiftTab:
        // Steps backwards: 1 gives 2 % 3 + 1 = 3, and 3 gives 4 % 3 + 1 = 2.
        SetFocus((focus_ + 1) % 3 + 1);
        break;
      case kit::keys::kEnter:
        Finish(focus_ == kCancelFocus);
        break;
      case kit::keys::kEsc:
        Finish(true);
        break;
      default:
        break;
    }
  }

  void OnLeftButton(int x, int y) {
    if (kListZone.Hit(x, y)) {
      // y 72 gives 9 - 9 = 0, the top row; y from 65 to 71 gives -1, which the range check below
      // drops.
      const int row = y / 8 - (kListTop - 1);
      const bool onBar = row == cursorRow_;
      if (row >= 0 && row < kVisibleRows) {
        kit::MouseHide();
        // A click on the name already under the bar accepts it; a click on another name just moves
        // the bar.
        if (onBar) {
          SetFocus(kOkFocus);
        } else if (selected_ + row - cursorRow_ <= count_) {
          // With name 12 on row 8, a click on row 3 selects 12 + 3 - 8 = 7.
          selected_ += row - cursorRow_;
          MoveBarTo(row);
          SetFocus(kListFocus);
        }
      }
      ReleaseThen(onBar, false);
    } else if (kOkZone.Hit(x, y)) {
      kit::MouseHide();
      SetFocus(kOkFocus);
      ReleaseThen(true, false);
    } else if (kCancelZone.Hit(x, y)) {
      kit::MouseHide();
      SetFocus(kCancelFocus);
      ReleaseThen(true, true);
    } else if (kUpZone.Hit(x, y)) {
      kit::MouseHide();
      // Up does nothing unless the list has the focus, so this comes first. There is no wait for
      // release, so a held button repeats on later passes of Run.
      SetFocus(kListFocus);
      Up();
      kit::MouseShow();
    } else if (kDownZone.Hit(x, y)) {
      kit::MouseHide();
      SetFocus(kListFocus);
      Down();
      kit::MouseShow();
    }
  }

  // Shows the pointer again and lets the button go before a click takes effect.
  void ReleaseThen(bool finish, bool cancel) {
    kit::MouseShow();
    int left = 0, right = 0, x = 0, y = 0;
    // Without the wait, Run would read the same press again as a second click, and that one would
    // hit the bar and accept.
    for (kit::MouseState(left, right, x, y); left != 0; kit::MouseState(left, right, x, y)) {
      kit::WaitMilliseconds(kReleasePollMs);
    }
    if (finish) Finish(cancel);
  }

  void Finish(bool cancelled) {
    done_ = true;
    cancelled_ = cancelled;
  }

  void Down() {
    if (focus_ != kListFocus || selected_ >= count_) return;
    ++selected_;
    if (cursorRow_ < kLastCursorRow) {
      MoveBarTo(cursorRow_ + 1);
      return;
    }
    // The bar is on the bottom row: the names move up by one and the new one fills the freed row,
    // while cursorRow_ stays at 8.
    kit::ScrollArea(0, kListTop, kListLeft, kListTop + kLastCursorRow, kListRight, 1, attr_);
    ShowName(kLastCursorRow, selected_);
    ShowBar();
    DrawScrollBar();
  }

  void Up() {
    if (focus_ != kListFocus || selected_ <= 1) return;
    --selected_;
    if (cursorRow_ > 0) {
      MoveBarTo(cursorRow_ - 1);
      return;
    }
    kit::ScrollArea(1, kListTop, kListLeft, kListTop + kLastCursorRow, kListRight, 1, attr_);
    ShowName(0, selected_);
    ShowBar();
    DrawScrollBar();
  }

  void MoveBarTo(int row) {
    cursorRow_ = row;
    ShowBar();
  }

  // The list in attr with the bar on the cursor row: a scroll carries the bar's colours along.
  void ShowBar() {
    kit::RecolourArea(kListTop, kListLeft, kVisibleRows, kListRight - kListLeft + 1, attr_);
    kit::RecolourArea(kListTop + cursorRow_, kListLeft, 1, kListRight - kListLeft + 1, highlight_);
  }

  void SetFocus(int focus) {
    focus_ = focus;
    kit::RecolourArea(kOkRow, kButtonColumn, 1, kButtonWidth,
                      focus_ == kOkFocus ? highlight_ : attr_);
    kit::RecolourArea(kCancelRow, kButtonColumn, 1, kButtonWidth,
                      focus_ == kCancelFocus ? highlight_ : attr_);
  }

  // Name index (1-based) on visible row k, or blanks past the end of the list.
  void ShowName(int k, int index) {
    std::string text = index <= count_ ? names_[static_cast<std::size_t>(index - 1)] : "";
    text.resize(kNameWidth, ' ');
    kit::FastPrint(kListTop + k, kNameColumn, text, attr_);
  }

  void DrawScrollBar() {
    for (int row = kTrackTop; row <= kTrackBottom; ++row) {
      kit::FastPrint(row, kScrollColumn, std::string(1, kTrack), kScrollBarAttr);
    }
    // Only a list longer than the visible rows scrolls, so the step is at least 1.
    const int step = count_ / 7;
    // With 70 names the step is 10, so name 35 puts the thumb on row 11 + 3 = 14. The limit of 17
    // is needed: with 10 names the step is 1, and name 10 would reach row 21.
    const int thumbRow = std::min(kTrackTop + selected_ / step, kTrackBottom);
    kit::FastPrint(thumbRow, kScrollColumn, std::string(1, kThumb), kScrollBarAttr);
  }

  std::vector<std::string> names_;
  int count_;
  int attr_;
  int highlight_;
  bool mouse_;
  // 1-based index into the names; selected_ - cursorRow_ is the index shown on the top row.
  int selected_ = 1;
  int cursorRow_ = 0;
  int focus_ = kListFocus;
  bool done_ = false;
  bool cancelled_ = false;
};

}  // namespace

std::string PickFromFinderDialogue(std::string_view mask, std::string_view pathText, int attr,
                                   int highlight, int& mouse) {
  // 0 means no mouse and stays 0; otherwise the reset result replaces it and decides whether the
  // dialogue uses the mouse.
  if (mouse != 0) mouse = kit::MouseReset();
  std::vector<std::string> names = MatchingNames(mask);
  ExchangeSort(names);
  FinderDialogue dialogue(std::move(names), attr, highlight, mouse != 0);
  dialogue.Open(pathText);
  return dialogue.Run();
}

}  // namespace ui
