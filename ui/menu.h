// The pull-down menu and the program's main menu built on it.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ui {

// A framed vertical menu with its top-left corner at (row, col). items[0] holds one code per
// item: its key letter in upper case, or "#" for a separator line; items[1..count] are the
// texts, in which "&" marks the key letter. mouse != 0: the mouse works the menu too.
// immediate != 0: a key letter chooses its item at once. Returns the item chosen, or 0 for no
// choice (Esc, Up above the first item, a right click, a click on the top row); Left and Right
// hand back the item selected.
int PullDownMenu(int row, int col, int attr, int frame, int count, std::string_view title,
                 std::span<const std::string> items, int mouse, int immediate);

// Shows the main menu until a command is chosen: 1 cost summary, 2 new usage log, 3 quit.
int MainMenu();

// The text without its outer blanks, centred in width; a longer text is not cut.
std::string CentreText(std::string_view text, int width);

}  // namespace ui
