// The texts of each category's section of the report file.
#pragma once

#include <array>
#include <string_view>

#include "analysis/categories.h"

namespace dialsum {

struct CategoryReportTexts {
  std::string_view heading;
  std::string_view columnName;
  std::string_view totalLabel;
};

// In the order the tables are created: B, N, V, F, M.
inline constexpr std::array<CategoryReportTexts, kCategoryCount> kCategoryReportTexts{{
    {"You Have Called the following BBS's :", "System Name", "BBS Calls"},
    {"You Have Called the following Nodes:", "Node Address", "Point Calls"},
    {"You Made the following Voice calls:", "Voice Phone Numbers", "Voice calls"},
    {"You Made the following FAX calls:", "FAX Station IDs", "FAX CALLS"},
    {"You Made the following Manual calls:", "Manual Phone Numbers", "Manual calls"},
}};

constexpr const CategoryReportTexts& ReportTextsOf(Category category) {
  return kCategoryReportTexts[category];
}

}  // namespace dialsum
