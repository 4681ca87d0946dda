// The five call categories: the order their tables are created in, the order the summary
// shows them in, and the label that names a category when its table is full.
#pragma once

#include <array>
#include <string_view>

namespace dialsum {

// In the order their tables are created.
enum Category { kBbs = 0, kNode, kVoice, kFax, kManual, kCategoryCount };

inline constexpr std::array<Category, kCategoryCount> kSummaryOrder{kBbs, kNode, kFax, kVoice,
                                                                    kManual};

constexpr std::string_view TableFullLabelOf(Category category) {
  constexpr std::array<std::string_view, kCategoryCount> kLabels{
      "BBS Calls", "Point System Calls", "Voice Calls", "Fax Calls", "Manual Calls"};
  return kLabels[category];
}

}  // namespace dialsum
