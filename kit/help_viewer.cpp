#include <algorithm>
#include <optional>
#include <string>

#include "kit/backend.h"
#include "kit/dialogue_box.h"
#include "kit/help_files.h"
#include "kit/kit.h"
#include "kit/left_click.h"
#include "text/basic_text.h"

namespace kit {
namespace {

constexpr int kWindowTop = 2;
constexpr int kTextCol = 3;
constexpr int kErrorRow = 10;
constexpr std::uint8_t kMoreAbove = 30;
constexpr std::uint8_t kMoreBelow = 31;
constexpr std::string_view kListHint =
    " \x18\x19 PgUp PgDn Home End: choose   Enter: read   Esc: close ";
constexpr std::string_view kTopicHint = " \x18\x19 PgUp PgDn Home End: scroll   Esc: back ";

// What the user did in the viewer: a key, or a left click on a screen row.
struct ViewerInput {
  int key = 0;
  int clickedRow = 0;
};

// A click counts when the button is let go on the row it went down on; a right click is Esc.
ViewerInput WaitForViewerInput(bool mouse) {
  if (!mouse) return {GetKey()};
  detail::LeftClick click;
  bool rightPressed = false;
  for (;;) {
    if (KeyWaiting()) return {GetKey()};
    int left, right, x, y;
    MouseState(left, right, x, y);
    if (const std::optional<int> row = click.Read(left != 0, y / 8 + 1)) return {0, *row};
    if (right) {
      rightPressed = true;
    } else if (rightPressed) {
      return {keys::kEsc};
    }
  }
}

// The viewer's window: the whole width, from the second row to the one above the bottom line.
class HelpWindow {
 public:
  HelpWindow(std::string_view heading, std::string_view hint, int attr) : attr_(attr) {
    OpenWindow(kWindowTop, 1, ScreenRows() - 2, kScreenColumns, attr, 2, 0, 0);
    const std::string title = " " + std::string(heading.substr(0, detail::kHelpLineWidth)) + " ";
    FastPrint(kWindowTop, Centred(title), title, attr);
    FastPrint(BottomRow(), Centred(hint), hint, attr);
  }
  ~HelpWindow() { CloseWindow(0); }
  HelpWindow(const HelpWindow&) = delete;
  HelpWindow& operator=(const HelpWindow&) = delete;

  int FirstRow() const { return kWindowTop + 1; }
  int PageRows() const { return BottomRow() - FirstRow(); }
  // The page row of a screen row, or -1 outside the text.
  int PageRowAt(int row) const {
    return row >= FirstRow() && row < BottomRow() ? row - FirstRow() : -1;
  }

  void ShowLine(int pageRow, std::string_view text, int attr) const {
    std::string line = " " + std::string(text.substr(0, detail::kHelpLineWidth));
    line.resize(kScreenColumns - 2, ' ');
    FastPrint(FirstRow() + pageRow, kTextCol - 1, line, attr);
  }

  // Arrows on the right edge tell that the text goes on above or below the page.
  void ShowMoreMarks(bool above, bool below) const {
    const auto edge = static_cast<char>(186);
    FastPrint(FirstRow(), kScreenColumns, std::string(1, above ? kMoreAbove : edge), attr_);
    FastPrint(BottomRow() - 1, kScreenColumns, std::string(1, below ? kMoreBelow : edge), attr_);
  }

 private:
  static int BottomRow() { return ScreenRows() - 1; }
  static int Centred(std::string_view text) {
    return (kScreenColumns - static_cast<int>(text.size())) / 2 + 1;
  }
  int attr_;
};

// The first line of a page after a scrolling key, for a text of count lines.
int ScrolledTop(int top, int key, int count, int page) {
  const int last = std::max(0, count - page);
  switch (key) {
    case keys::kUp:
      return std::clamp(top - 1, 0, last);
    case keys::kDown:
      return std::clamp(top + 1, 0, last);
    case keys::kPgUp:
      return std::clamp(top - page, 0, last);
    case keys::kPgDn:
      return std::clamp(top + page, 0, last);
    case keys::kHome:
      return 0;
    case keys::kEnd:
      return last;
    default:
      return top;
  }
}

// The selected entry after a moving key, for a list of count entries.
int MovedSelection(int selected, int key, int count, int page) {
  switch (key) {
    case keys::kUp:
      return std::max(selected - 1, 0);
    case keys::kDown:
      return std::min(selected + 1, count - 1);
    case keys::kPgUp:
      return std::max(selected - page, 0);
    case keys::kPgDn:
      return std::min(selected + page, count - 1);
    case keys::kHome:
      return 0;
    case keys::kEnd:
      return count - 1;
    default:
      return selected;
  }
}

void ShowTopic(const std::vector<std::string>& lines, std::string_view heading, int attr,
               bool mouse) {
  const HelpWindow window(heading, kTopicHint, attr);
  const int count = std::max(0, static_cast<int>(lines.size()) - 1);  // the title is not shown
  const int page = window.PageRows();
  int top = 0;
  for (;;) {
    for (int row = 0; row < page; ++row) {
      const int line = top + row + 1;
      window.ShowLine(row, line <= count ? std::string_view(lines[line]) : "", attr);
    }
    window.ShowMoreMarks(top > 0, top + page < count);
    const ViewerInput input = WaitForViewerInput(mouse);
    int key = input.key;
    if (input.clickedRow != 0) {
      // A click in the upper half of the page turns back a page, in the lower half on.
      const int pageRow = window.PageRowAt(input.clickedRow);
      if (pageRow < 0) continue;
      key = pageRow < page / 2 ? keys::kPgUp : keys::kPgDn;
    }
    if (key == keys::kEsc) return;
    top = ScrolledTop(top, key, count, page);
  }
}

// Shows a topic file, or says why it cannot.
void ShowTopicFile(const std::filesystem::path& file, std::string_view heading, int attr,
                   bool mouse) {
  const std::optional<std::vector<std::string>> lines = detail::ReadHelpLines(file);
  if (!lines) {
    ErrorBox(kErrorRow, "Help topic " + file.filename().string() + " cannot be read", 0,
             mouse ? -1 : 0);
    return;
  }
  const std::string title = lines->empty() ? file.filename().string() : lines->front();
  ShowTopic(*lines, heading.empty() ? std::string_view(title) : heading, attr, mouse);
}

void ShowTopicList(const std::vector<detail::HelpTopic>& topics, std::string_view heading, int attr,
                   bool mouse) {
  const HelpWindow window(heading.empty() ? "Help Topics" : heading, kListHint, attr);
  const int count = static_cast<int>(topics.size());
  const int page = window.PageRows();
  int selected = 0;
  int top = 0;
  for (;;) {
    top = std::clamp(top, selected - page + 1, selected);
    for (int row = 0; row < page; ++row) {
      const int entry = top + row;
      window.ShowLine(row, entry < count ? std::string_view(topics[entry].title) : "",
                      entry == selected ? detail::HighlightAttr(attr) : attr);
    }
    window.ShowMoreMarks(top > 0, top + page < count);
    const ViewerInput input = WaitForViewerInput(mouse);
    int key = input.key;
    if (input.clickedRow != 0) {
      const int pageRow = window.PageRowAt(input.clickedRow);
      if (pageRow < 0 || top + pageRow >= count) continue;
      selected = top + pageRow;
      key = keys::kEnter;
    }
    if (key == keys::kEsc) return;
    if (key == keys::kEnter) {
      ShowTopicFile(topics[selected].file, heading, attr, mouse);
    } else {
      selected = MovedSelection(selected, key, count, page);
    }
  }
}

// The caller's pointer is left as it was: the viewer shows it only while it is open.
class PointerShownWhileOpen {
 public:
  explicit PointerShownWhileOpen(bool mouse) : wasVisible_(CurrentScreen().pointerVisible) {
    if (mouse) MouseShow();
  }
  ~PointerShownWhileOpen() { CurrentScreen().pointerVisible = wasVisible_; }
  PointerShownWhileOpen(const PointerShownWhileOpen&) = delete;
  PointerShownWhileOpen& operator=(const PointerShownWhileOpen&) = delete;

 private:
  bool wasVisible_;
};

// The caller's cursor, a date field's, say, is hidden while the viewer is open.
class CursorHiddenWhileOpen {
 public:
  CursorHiddenWhileOpen() : wasVisible_(CurrentScreen().cursorVisible) { ShowCursor(false); }
  ~CursorHiddenWhileOpen() { ShowCursor(wasVisible_); }
  CursorHiddenWhileOpen(const CursorHiddenWhileOpen&) = delete;
  CursorHiddenWhileOpen& operator=(const CursorHiddenWhileOpen&) = delete;

 private:
  bool wasVisible_;
};

}  // namespace

void ShowHelp(int attr, std::string_view heading, int direct, std::string_view name) {
  if (attr == 0) attr = MakeAttr(0, 7);
  const bool mouse = CurrentBackend().MousePresent();
  const PointerShownWhileOpen pointer(mouse);
  const CursorHiddenWhileOpen cursor;

  const std::optional<std::filesystem::path> directory = detail::FindHelpDirectory();
  if (!directory) {
    ErrorBox(kErrorRow, "No help directory found", 0, mouse ? -1 : 0);
  } else if (direct != 0) {
    const std::optional<std::filesystem::path> file = detail::FindHelpTopic(*directory, name);
    if (file) {
      ShowTopicFile(*file, heading, attr, mouse);
    } else {
      ErrorBox(kErrorRow, "Help topic " + basic::UpperCase(name) + ".HLP not found", 0,
               mouse ? -1 : 0);
    }
  } else {
    const std::vector<detail::HelpTopic> topics = detail::ListHelpTopics(*directory);
    if (topics.empty()) {
      ErrorBox(kErrorRow, "No help topics found", 0, mouse ? -1 : 0);
    } else {
      ShowTopicList(topics, heading, attr, mouse);
    }
  }
}

}  // namespace kit
