// The line templates of the summary screen and the report file. The currency label is joined
// in as literal text between the pieces.
#pragma once

#include <string_view>

#include "report/line_template.h"

namespace dialsum {

// calls, key, hours, minutes text, seconds text, cost, cost per call
LineTemplate ScreenRowTemplate(std::string_view currencyLabel);
// the column name of the category
LineTemplate FileHeadTemplate();
// calls, key, hours, minutes text, seconds text, cost, cost per call
LineTemplate FileRowTemplate(std::string_view currencyLabel);
// calls, total label, hours, minutes text, seconds text, cost, cost per call
LineTemplate FileTotalTemplate(std::string_view currencyLabel);
// calls, hours, minutes text, seconds text, cost, cost per call
LineTemplate GrandTotalTemplate(std::string_view currencyLabel);

}  // namespace dialsum
