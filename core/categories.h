// The five call categories and every text that belongs to one of them.
#pragma once

#include <array>
#include <string_view>

#include "core/dialsum.h"

namespace dialsum {

struct CategoryTexts {
  Category category;
  // TextsOf finds a row by this letter, so no two rows may share one.
  char letter;
  std::string_view tableFullLabel;  // the table-full message
  std::string_view screenHeading;   // summary box, row 9
  // A fixed start column that stands within one column of the centre of an 80-column screen: the
  // 36 characters of the Manual heading start at (80 - 36) / 2 = 22.
  int screenHeadingColumn;
  std::string_view screenColumnLine;  // summary box, row 10, column 3
  std::string_view reportHeading;
  std::string_view reportColumnName;
  std::string_view reportTotalLabel;
};

// In summary order: B, N, F, V, M.
inline constexpr std::array<CategoryTexts, kCategoryCount> kSummaryOrder{{
    {kBbs, 'B', "BBS Calls", "You Called the following BBS's :", 24,
     "Calls System Name                        Time      Total Cost  Cost Per Call",
     "You Have Called the following BBS's :", "System Name", "BBS Calls"},
    {kNode, 'N', "Point System Calls", "You Called the following Nodes:", 24,
     "Calls Node Address                       Time      Total Cost  Cost Per Call",
     "You Have Called the following Nodes:", "Node Address", "Point Calls"},
    {kFax, 'F', "Fax Calls", "You Made the following FAX calls:", 24,
     "Calls Fax Station IDs                    Time      Total Cost  Cost Per Call",
     "You Made the following FAX calls:", "FAX Station IDs", "FAX CALLS"},
    {kVoice, 'V', "Voice Calls", "You Made the following Voice calls:", 23,
     "Calls Voice Phone Numbers                Time      Total Cost  Cost Per Call",
     "You Made the following Voice calls:", "Voice Phone Numbers", "Voice calls"},
    {kManual, 'M', "Manual Calls", "You Made the following Manual calls:", 22,
     "Calls Manual Phone Numbers               Time      Total Cost  Cost Per Call",
     "You Made the following Manual calls:", "Manual Phone Numbers", "Manual calls"},
}};

// Searches by the category field instead of using the value as an index, so the rows can stay in
// summary order whatever the numbering of Category. The reference points into the constant table
// and stays valid for the whole run.
constexpr const CategoryTexts& TextsOf(Category category) {
  for (const auto& texts : kSummaryOrder) {
    if (texts.category == category) return texts;
  }
  // A category without a row gets the texts of the first one, so a new Category value needs its
  // own row above.
  return kSummaryOrder[0];
}

// The letter is compared exactly as given, with no change of case: 'F' finds the fax row, while
// 'f' matches nothing and ends at the first row, B.
constexpr const CategoryTexts& TextsOf(char letter) {
  for (const auto& texts : kSummaryOrder) {
    if (texts.letter == letter) return texts;
  }
  return kSummaryOrder[0];
}

}  // namespace dialsum
