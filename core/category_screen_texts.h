// The texts of each category's summary box on the screen.
#pragma once

#include <array>
#include <string_view>

#include "analysis/categories.h"

namespace dialsum {

struct CategoryScreenTexts {
  std::string_view heading;  // row 9
  int headingColumn;
  std::string_view columnLine;  // row 10, column 3
};

// In the order the tables are created: B, N, V, F, M.
inline constexpr std::array<CategoryScreenTexts, kCategoryCount> kCategoryScreenTexts{{
    {"You Called the following BBS's :", 24,
     "Calls System Name                        Time      Total Cost  Cost Per Call"},
    {"You Called the following Nodes:", 24,
     "Calls Node Address                       Time      Total Cost  Cost Per Call"},
    {"You Made the following Voice calls:", 23,
     "Calls Voice Phone Numbers                Time      Total Cost  Cost Per Call"},
    {"You Made the following FAX calls:", 24,
     "Calls Fax Station IDs                    Time      Total Cost  Cost Per Call"},
    {"You Made the following Manual calls:", 22,
     "Calls Manual Phone Numbers               Time      Total Cost  Cost Per Call"},
}};

constexpr const CategoryScreenTexts& ScreenTextsOf(Category category) {
  return kCategoryScreenTexts[category];
}

}  // namespace dialsum
