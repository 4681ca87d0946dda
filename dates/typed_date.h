// How the text of a date field is read as day, month and year.
#pragma once

#include <string>
#include <string_view>

namespace dates {

struct TypedDate {
  std::string normalised;  // "DD/MM/YY", each group right-aligned with leading zeros
  int day = 0;
  int month = 0;
  int year = 0;  // two digits, as typed
};

// Splits the text into at most three groups of digits: any other character ends a group, a run
// of more than two digits is cut into pairs from the left, and what follows the third group
// is ignored. A missing group reads as "00".
TypedDate ReadTypedDate(std::string_view fieldText);

}  // namespace dates
