/*
 * Shows the title screen: a cascade of windows, the program's name in four stepped lines, the
 * credits, a pause of three seconds, and then the windows closed again. The tables hold the
 * layout, and ShowTitle goes through them in order, so moving a box means moving the text that
 * stands in it.
 */
#include <string>
#include <string_view>

#include "core/colours.h"
#include "core/dialsum.h"
#include "dates/pause.h"
#include "kit/kit.h"

namespace dialsum {
namespace {

struct TitleBox {
  int row, col, height, width;
  int fg, bg;
  int shadow;
};

// Boxes open in this order and overlap, so a later one covers an earlier one. The fifth, rows 9 to
// 16 and columns 29 to 56, holds the title words.
constexpr TitleBox kTitleBoxes[] = {
    {2, 7, 5, 12, kWhite, kRed, 0},      {3, 12, 6, 15, kWhite, kBlack, 0},
    {5, 17, 7, 18, kWhite, kMagenta, 0}, {7, 21, 8, 20, kWhite, kBlack, 0},
    {9, 29, 8, 28, kWhite, kCyan, 1},    {18, 19, 7, 48, kWhite, kRed, 0},
};
constexpr int kOpeningDelay = 41;

struct TitleWord {
  int row;
  std::string_view initial;
  int initialCol;
  std::string_view rest;
  int restCol;
};

constexpr TitleWord kTitleWords[] = {
    {11, "D", 32, " i a l s u m", 33},
    {12, "P", 34, " h o n e", 35},
    {13, "E", 36, " x p e n s e", 37},
    {14, "S", 38, " u m m a r y", 39},
};

// Box 6 is columns 19-66; its inside, columns 20-65, takes lines of up to 46 characters.
constexpr int kCreditsFirstRow = 19;
constexpr int kCreditsLeft = 20;
constexpr int kCreditsWidth = 46;

void WriteCredits(std::string_view versionLabel, int attr) {
  const std::string lines[] = {
      "Dialsum " + std::string(versionLabel),        "Sums up the time and cost of your calls",
      "from the usage log of Terminate, per system", "and per number, on screen and in Dialsum.log",
      "Press F1 in the main menu for help",
  };
  int row = kCreditsFirstRow;
  // The five lines fill rows 19 to 23, just inside the frame of the last box on rows 18 and 24.
  for (const std::string& line : lines) {
    // A line of 34 characters starts at column 20 + (46 - 34) / 2 = 26.
    const int col = kCreditsLeft + (kCreditsWidth - static_cast<int>(line.size())) / 2;
    kit::FastPrint(row++, col, line, attr);
  }
}

}  // namespace

void Dialsum::ShowTitle(int colourFlag) {
  // Only -1 counts as colour. The flag changes the title words alone; boxes and credits keep their
  // attributes.
  const bool colour = colourFlag == -1;
  const int initialAttr = colour ? kit::MakeAttr(kRed, kCyan) : kit::MakeAttr(kWhite, kBlack);
  const int restAttr = colour ? kit::MakeAttr(kYellow, kCyan) : kit::MakeAttr(7, kBlack);

  for (const TitleBox& box : kTitleBoxes) {
    kit::OpenWindow(box.row, box.col, box.height, box.width, kit::MakeAttr(box.fg, box.bg),
                    kit::kDoubleFrame, box.shadow, kOpeningDelay);
  }
  for (const TitleWord& word : kTitleWords) {
    kit::FastPrint(word.row, word.restCol, word.rest, restAttr);
  }
  for (const TitleWord& word : kTitleWords) {
    kit::FastPrint(word.row, word.initialCol, word.initial, initialAttr);
  }
  WriteCredits(VersionLabel, kit::MakeAttr(kWhite, kRed));

  dates::PauseSeconds(3);
  for (int box = 0; box < static_cast<int>(std::size(kTitleBoxes)); ++box) {
    kit::CloseWindow(0);
  }
}

}  // namespace dialsum
