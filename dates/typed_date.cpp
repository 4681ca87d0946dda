/*
 * Reads a loosely typed date by sorting its digits into three groups, then gives them back both as
 * padded text and as numbers. It does not check that the date exists.
 */
#include "dates/typed_date.h"

#include <array>

#include "text/basic_text.h"

namespace dates {
namespace {

constexpr std::size_t kGroupCount = 3;
constexpr int kDigitsPerGroup = 2;

std::array<std::string, kGroupCount> SplitGroups(std::string_view fieldText) {
  std::array<std::string, kGroupCount> groups;
  std::size_t group = 0;
  int digitsInGroup = 0;
  bool inDigits = false;
  for (const char ch : fieldText) {
    if (basic::IsDigit(ch)) {
      inDigits = true;
      // A third digit in a run opens the next group, so "150195" reads as 15, 01 and 95.
      if (++digitsInGroup > kDigitsPerGroup) {
        ++group;
        digitsInGroup = 1;
      }
      if (group >= kGroupCount) break;
      groups[group] += ch;
    } else {
      // Only the first non-digit after a digit closes a group, so the blanks in " 5/ 1/95" create
      // no empty groups.
      if (inDigits) {
        ++group;
        digitsInGroup = 0;
      }
      if (group >= kGroupCount) break;
      inDigits = false;
    }
  }
  return groups;
}

std::string TwoDigits(const std::string& group) {
  // SplitGroups never puts more than two digits in a group, so this subtraction cannot wrap.
  return std::string(kDigitsPerGroup - group.size(), '0') + group;
}

int GroupValue(const std::string& group) { return group.empty() ? 0 : std::stoi(group); }

}  // namespace

TypedDate ReadTypedDate(std::string_view fieldText) {
  const auto groups = SplitGroups(fieldText);
  return TypedDate{TwoDigits(groups[0]) + "/" + TwoDigits(groups[1]) + "/" + TwoDigits(groups[2]),
                   GroupValue(groups[0]), GroupValue(groups[1]), GroupValue(groups[2])};
}

}  // namespace dates
