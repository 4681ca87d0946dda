/*
 * Draws a framed menu in a window, lets keys and mouse move a bar over its items, and returns the
 * number of the chosen one. The first string of the item list carries a code per item, and this
 * string drives the separators, the key letters and which rows can be clicked. The input loop
 * waits for one event, turns it into a key and a new selection, and decides whether to leave, wrap
 * or redraw. The main menu repeats this until something is chosen and turns item numbers into
 * command numbers.
 */
#include "ui/menu.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "kit/kit.h"
#include "text/basic_text.h"

namespace ui {
namespace {

constexpr char kSeparatorCode = '#';
constexpr int kLastNonLetterCode = 35;  // '#': codes above it are key letters
constexpr int kBarAttr = 14;            // yellow on black
constexpr int kPointerDrop = 10;        // eighths of a cell
constexpr int kCell = 8;                // mouse units per cell

struct SeparatorChars {
  std::uint8_t leftTee;
  std::uint8_t line;
  std::uint8_t rightTee;
};

// Tees that join the separator to each frame style's sides (5-8 draw their sides as 1-4).
SeparatorChars SeparatorFor(int frame) {
  switch (frame > 4 ? frame - 4 : frame) {
    case 1:
      return {195, 196, 180};
    case 2:
      return {204, 205, 185};
    case 3:
      return {198, 205, 181};
    case 4:
      return {199, 196, 182};
    default:
      return {196, 196, 196};
  }
}

std::string WithoutAmpersand(std::string_view text) {
  std::string shown;
  std::copy_if(text.begin(), text.end(), std::back_inserter(shown),
               [](char ch) { return ch != '&'; });
  return shown;
}

std::string PaddedTo(std::string text, int width) {
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

int UpperKey(int key) { return (key >= 'a' && key <= 'z') ? key - 'a' + 'A' : key; }

struct Input {
  int key;
  std::optional<int> clickedItem;
};

// title_ and items_ only refer to the caller's strings, which must live until Run returns.
class Menu {
 public:
  Menu(int row, int col, int attr, int frame, int count, std::string_view title,
       std::span<const std::string> items, int mouse, int immediate)
      : row_(row),
        col_(col),
        attr_(attr),
        frame_(frame),
        count_(count),
        title_(title),
        items_(items),
        mouse_(mouse != 0),
        immediate_(immediate != 0),
        width_(MenuWidth()) {}

  int Run() {
    Open();
    const int selection = InputLoop();
    if (mouse_) kit::MouseHide();
    kit::CloseWindow(0);
    return selection;
  }

 private:
  // Raw lengths count the & marker too, so an item's shown text can be a column narrower than the
  // menu. items needs count + 1 entries, as the codes take index 0.
  int MenuWidth() const {
    std::size_t width = title_.size();
    for (int item = 1; item <= count_; ++item) width = std::max(width, Text(item).size());
    return static_cast<int>(width);
  }

  std::string_view Text(int item) const { return items_[static_cast<std::size_t>(item)]; }
  char Code(int item) const {
    // A code string shorter than count gives 0 for the items past its end, which no key letter or
    // click can choose.
    const std::string_view code = basic::Mid(items_[0], item, 1);
    return code.empty() ? '\0' : code.front();
  }
  bool IsSeparator(int item) const { return Code(item) == kSeparatorCode; }
  int ItemRow(int item) const { return row_ + 2 + item; }
  // Keeps the background and sets the foreground to 15: 112 gives 7 * 16 + 15 = 127.
  int KeyLetterAttr() const { return attr_ / 16 * 16 + 15; }

  void Open() {
    kit::FlushKeys();
    kit::OpenWindow(row_, col_, count_ + 4, width_ + 4, attr_, frame_, 4, 0);
    if (mouse_) {
      int left = 0, right = 0, x = 0, y = 0;
      kit::MouseState(left, right, x, y);
      // A pointer at y 0 moves to 10 and so leaves the top band, up to 8, where ReadMouse can take
      // a click as Esc.
      kit::MouseMoveTo(x, y + kPointerDrop);
      kit::MouseShow();
    }
    const std::string title =
        static_cast<int>(title_.size()) < width_ ? CentreText(title_, width_) : std::string{title_};
    kit::FastPrint(row_ + 1, col_ + 2, title, attr_);
    DrawSeparator(row_ + 2);
    for (int item = 1; item <= count_; ++item) DrawItem(item);
  }

  void DrawSeparator(int row) const {
    const SeparatorChars chars = SeparatorFor(frame_);
    // Spans the whole window, so the tees replace the frame's side characters.
    std::string line(static_cast<std::size_t>(width_ + 4), static_cast<char>(chars.line));
    line.front() = static_cast<char>(chars.leftTee);
    line.back() = static_cast<char>(chars.rightTee);
    kit::FastPrint(row, col_, line, attr_);
  }

  void DrawItem(int item) const {
    if (IsSeparator(item)) {
      DrawSeparator(ItemRow(item));
      return;
    }
    const std::string_view text = Text(item);
    kit::FastPrint(ItemRow(item), col_ + 2, PaddedTo(WithoutAmpersand(text), width_), attr_);
    const std::size_t marker = text.find('&');
    if (marker != std::string_view::npos && marker + 1 < text.size()) {
      // With & gone, the letter after it stands in its column: in [&C]OST the marker is at 1, and
      // so is C once shown.
      kit::FastPrint(ItemRow(item), col_ + 2 + static_cast<int>(marker), text.substr(marker + 1, 1),
                     KeyLetterAttr());
    }
  }

  void DrawBar(int item) const {
    kit::FastPrint(ItemRow(item), col_ + 2, PaddedTo(WithoutAmpersand(Text(item)), width_),
                   kBarAttr);
  }

  int InputLoop() {
    int selection = 1;
    for (;;) {
      DrawBar(selection);
      const int previous = selection;
      const Input input = WaitForInput();
      int key = input.key;
      if (input.clickedItem) {
        selection = *input.clickedItem;
        key = kit::keys::kEnter;
      } else {
        key = HandleKey(key, selection);
      }
      // Esc and Up from item 1 make selection 0, which ends the menu, while going past the last
      // item wraps to 1 below.
      if (selection < 1 || key == kit::keys::kLeft || key == kit::keys::kRight) return selection;
      if (selection > count_) selection = 1;
      // DrawBar painted over the key letter's colour, so the item left behind is drawn afresh.
      if (selection != previous) DrawItem(previous);
      if (key == kit::keys::kEnter) return selection;
    }
  }

  // Applies the key to the selection; gives the key in hand afterwards (a key letter with
  // immediate choice becomes Enter).
  int HandleKey(int key, int& selection) const {
    using namespace kit::keys;
    switch (key) {
      case kDown:
        ++selection;
        // Steps over one separator: from item 1 in the main menu, 2 is a separator and 3 is
        // reached.
        if (selection < count_ && IsSeparator(selection)) ++selection;
        return key;
      case kUp:
        --selection;
        if (selection >= 1 && IsSeparator(selection)) --selection;
        return key;
      case kEsc:
        selection = 0;
        return key;
      case kF1:
        kit::ShowHelp(0, "", 0, "");
        return key;
      default:
        break;
    }
    // Without this, typing # would find a separator by its own code.
    if (key <= kLastNonLetterCode) return key;
    if (const std::optional<int> item = ItemWithCode(UpperKey(key))) {
      selection = *item;
      if (immediate_) return kEnter;
    }
    return key;
  }

  std::optional<int> ItemWithCode(int code) const {
    for (int item = 1; item <= count_; ++item) {
      // The cast keeps codes above 127 positive where char is signed; with the same letter twice
      // the first item wins.
      if (static_cast<unsigned char>(Code(item)) == code) return item;
    }
    return std::nullopt;
  }

  Input WaitForInput() const {
    for (;;) {
      if (kit::KeyWaiting()) return Input{kit::GetKey(), std::nullopt};
      if (mouse_) {
        if (const std::optional<Input> input = ReadMouse()) return *input;
      }
    }
  }

  std::optional<Input> ReadMouse() const {
    int left = 0, right = 0, x = 0, y = 0;
    kit::MouseState(left, right, x, y);
    if (right) return Input{kit::keys::kEsc, std::nullopt};
    if (!left) return std::nullopt;
    if (y <= kCell) {
      // The band is given in columns yet compared with x in eighths, as the menu always has.
      const int centre = col_ + width_ / 2;
      if (x >= centre - 4 && x <= centre + 3) return std::nullopt;
      return Input{kit::keys::kEsc, std::nullopt};
    }
    if (x <= kCell * (col_ - 1) || x >= kCell * (col_ + width_ + 3)) return std::nullopt;
    // With row_ 6, y 64 is screen row 9, and 9 - 8 gives item 1.
    const int item = y / kCell + 1 - (row_ + 2);
    if (item < 1 || item > count_ || static_cast<unsigned char>(Code(item)) <= kLastNonLetterCode) {
      return std::nullopt;
    }
    return Input{kit::keys::kEnter, item};
  }

  int row_;
  int col_;
  int attr_;
  int frame_;
  int count_;
  std::string_view title_;
  std::span<const std::string> items_;
  bool mouse_;
  bool immediate_;
  int width_;
};

}  // namespace

int PullDownMenu(int row, int col, int attr, int frame, int count, std::string_view title,
                 std::span<const std::string> items, int mouse, int immediate) {
  return Menu{row, col, attr, frame, count, title, items, mouse, immediate}.Run();
}

int MainMenu() {
  const std::array<std::string, 6> items{"C#N#Q", "[&C]OST SUMMARY", "", "[&N]EW USAGE LOG ",
                                         "",      "[&Q]UIT TO DOS"};
  int selection = 0;
  // 0 means nothing was chosen, so the menu opens again; Esc cannot leave it.
  while (selection == 0) {
    const int mouse = kit::MouseReset();
    selection = PullDownMenu(6, 29, kit::MakeAttr(15, 5), 1, 5, "Main Menu", items, mouse, -1);
  }
  // Commands sit at items 1, 3 and 5, between separators: (3 + 1) / 2 = 2.
  return (selection + 1) / 2;
}

}  // namespace ui
