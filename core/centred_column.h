// Where a text starts when it stands centred on the 80-column screen, halves to the even
// column as the program always rounded it.
#pragma once

#include <string_view>

#include "kit/backend.h"
#include "text/basic_text.h"

namespace dialsum {

inline int CentredColumn(std::string_view text) {
  return static_cast<int>(basic::RoundHalfEven(
      (static_cast<double>(kit::kScreenColumns) - static_cast<double>(text.size())) / 2.0));
}

}  // namespace dialsum
