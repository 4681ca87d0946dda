/*
 * Shows a message on the bottom row until GetKey returns, then puts the row back as it was.
 */
#include <algorithm>

#include "kit/kit.h"
#include "kit/kit_state.h"

namespace kit {
namespace {

constexpr std::string_view kPrompt = "Press a key";
constexpr int kMessageCol = 2;
constexpr int kPromptCol = kScreenColumns - static_cast<int>(kPrompt.size());
// Leaves one blank column between the longest message and the prompt.
constexpr int kMessageWidth = kPromptCol - 1 - kMessageCol;

}  // namespace

int MessageBar(std::string_view message) {
  const int row = ScreenRows();
  const detail::SavedArea bottomLine = detail::SaveArea(row, 1, 1, kScreenColumns);
  const int attr = MakeAttr(0, 7);
  FastPrint(row, 1, std::string(kScreenColumns, ' '), attr);
  FastPrint(row, kMessageCol, message.substr(0, kMessageWidth), attr);
  FastPrint(row, kPromptCol, kPrompt, MakeAttr(16 + 4, 7));
  Beep();
  const int key = GetKey();
  detail::RestoreArea(bottomLine);
  // Extended keys have negative codes, so the caller gets 0 for them.
  return std::max(key, 0);
}

}  // namespace kit
