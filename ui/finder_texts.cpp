/*
 * Shortens a path for the dialogue's line and sorts its names.
 */
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/basic_text.h"
#include "ui/file_finder.h"

namespace ui {

namespace {

constexpr std::size_t kPathTextWidth = 22;
constexpr std::size_t kPathTailWidth = 16;

}  // namespace

std::string ShortenedPathText(std::string_view pathText) {
  if (pathText.size() <= kPathTextWidth) return std::string(pathText);
  // C:\PROGRAMS\REPORTS\*.TXT has 25 characters; the first name goes, REPORTS\*.TXT fits, and the
  // result is C:\...REPORTS\*.TXT.
  std::string_view tail = basic::Mid(pathText, 4);
  do {
    const auto backslash = tail.find('\\');
    if (backslash == std::string_view::npos) break;
    tail.remove_prefix(backslash + 1);
  } while (tail.size() > kPathTailWidth);
  return std::string(basic::Left(pathText, 2)) + "\\..." + std::string(tail);
}

void ExchangeSort(std::vector<std::string>& names) {
  const std::size_t n = names.size();
  // A list of 0 or 1 names gives gap 0 and skips the loop.
  for (std::size_t gap = n / 2; gap > 0; gap /= 2) {
    std::size_t limit = n - gap;
    std::size_t lastSwap = 0;
    do {
      lastSwap = 0;
      for (std::size_t i = 0; i < limit; ++i) {
        if (names[i] > names[i + gap]) {
          std::swap(names[i], names[i + gap]);
          lastSwap = i + 1;
        }
      }
      // Pairs past the last swap were already in order, so the next pass stops there.
      limit = lastSwap;
    } while (lastSwap != 0);
  }
}

}  // namespace ui
