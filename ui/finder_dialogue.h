// The file finder's dialogue over the files of the current directory that match a mask.
#pragma once

#include <string>
#include <string_view>

namespace ui {

// Shows the matching names for the user to pick one; the chosen name, or empty when cancelled.
// mouse -1 uses the mouse and is refreshed.
std::string PickFromFinderDialogue(std::string_view mask, std::string_view pathText, int attr,
                                   int highlight, int& mouse);

}  // namespace ui
