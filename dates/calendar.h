// The long form of a date, which is also the test of whether a typed date exists.
#pragma once

#include <string>

namespace dates {

// 'Friday, 13th January 1995'; the empty text for a date that does not exist or lies outside
// 1980-2099. A year below 100 is read as 1900 + year.
std::string LongDate(int day, int month, int year);

}  // namespace dates
