// The DD/MM/YY entry field.
#pragma once

#include <string>
#include <string_view>

namespace dates {

// Lets the user type a date at the cursor's place and hands back "DD/MM/YY", or 8 blanks when
// the field was left empty (or with its "DD/MM/YY" template untouched). A date that does not
// exist is refused with a beep and the field is edited again.
std::string DateField(std::string_view initial);

}  // namespace dates
