#include <algorithm>
#include <string>

#include "kit/kit.h"
#include "kit/kit_state.h"

namespace kit {
namespace {

constexpr int kBarCells = 40;
constexpr int kBarCol = (kScreenColumns - kBarCells) / 2 + 1;
constexpr int kNarrowestBox = kBarCells + 6;
// Centred, with its shadow of two columns still on the screen.
constexpr int kWidestBox = kScreenColumns - 4;
constexpr int kBoxHeight = 5;
constexpr std::uint8_t kEmptyCell = 176;
constexpr std::uint8_t kFilledCell = 219;

int BoxRow() { return (ScreenRows() - kBoxHeight) / 2 + 1; }

// Wide enough for the heading in its top edge; of an even width, so that the box is centred on
// the screen as the bar is.
int BoxWidth(const std::string& heading) {
  const int wanted = std::max(kNarrowestBox, static_cast<int>(heading.size()) + 2);
  return wanted + wanted % 2;
}

void Open(std::string_view title, int attr) {
  const int row = BoxRow();
  const std::string heading = " " + std::string(title.substr(0, kWidestBox - 4)) + " ";
  const int width = BoxWidth(heading);
  const int col = (kScreenColumns - width) / 2 + 1;
  OpenWindow(row, col, kBoxHeight, width, attr, 2, 4, 0);
  FastPrint(row, col + (width - static_cast<int>(heading.size())) / 2, heading, attr);
  FastPrint(row + 2, kBarCol, std::string(kBarCells, static_cast<char>(kEmptyCell)), attr);
}

void Fill(int filledCells) {
  Screen& screen = CurrentScreen();
  const int row = BoxRow() + 2;
  for (int i = 0; i < kBarCells; ++i) {
    screen.At(row, kBarCol + i).ch = i < filledCells ? kFilledCell : kEmptyCell;
  }
}

}  // namespace

void ProgressBox(int op, std::string_view title, int attr, int percent) {
  detail::KitState& state = detail::State();
  detail::ProgressState& progress = state.progress;
  switch (op) {
    case 1:
      if (progress.open) CloseWindow(0);
      Open(title, attr == 0 ? MakeAttr(15, 1) : attr);
      progress = {true, 0};
      detail::PresentWhileBusy();
      break;
    case 2: {
      // Called when the percent changes: nothing to do unless another cell is filled, or a change
      // is still to be shown. The program waits for nothing meanwhile, so the box shows itself.
      if (!progress.open) return;
      const int filledCells = 2 * std::clamp(percent, 0, 100) / 5;
      if (filledCells != progress.filledCells) {
        Fill(filledCells);
        progress.filledCells = filledCells;
        state.changedWhileBusy = true;
      }
      detail::PresentWhileBusy();
      break;
    }
    case 3:
      if (!progress.open) return;
      CloseWindow(0);
      progress = {};
      break;
    default:
      break;
  }
}

}  // namespace kit
