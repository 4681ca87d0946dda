// Proper case for names and month abbreviations.
#pragma once

#include <string>
#include <string_view>

namespace dates {

// Lower-cases the text, trims its blanks and capitalises the first letter of each word (after
// a blank, hyphen, apostrophe, full stop, opening parenthesis or double quote); "Mc" names
// get their third letter capitalised too.
std::string ProperCase(std::string_view text);

}  // namespace dates
