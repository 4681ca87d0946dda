#include "core/scan_screen.h"

#include "core/centred_column.h"
#include "core/colours.h"
#include "core/key_wait.h"
#include "dates/date_window.h"
#include "kit/kit.h"

namespace dialsum {
namespace {

constexpr int kProgressOpen = 1;
constexpr int kProgressUpdate = 2;
constexpr int kProgressClose = 3;

int ProgressAttr() { return kit::MakeAttr(kWhite, kRed); }

// The message of a dropped call; returns after a key press.
void ShowTableFull(std::string_view key, std::string_view label) {
  const std::string firstLine = "Your Call to " + std::string(key) + " exceeded the maximum";
  const std::string secondLine = "Number of " + std::string(label) + " calls allowed (50)";
  const int whiteOnRed = kit::MakeAttr(kWhite, kRed);
  kit::OpenWindow(9, 8, 9, 64, whiteOnRed, kit::kDoubleFrame, 0, 1);
  kit::FastPrint(11, CentredColumn(firstLine), firstLine, whiteOnRed);
  kit::FastPrint(13, CentredColumn(secondLine), secondLine, whiteOnRed);
  kit::FastPrint(15, 23, "and was not included in the summary", whiteOnRed);
  kit::MessageBar(kHitAnyKey);
  kit::CloseWindow(2);
}

}  // namespace

// The screen the scan was started from is taken down.
void ScanScreen::DatedLineBeforeWindow() {
  if (unseen_) return;
  kit::CloseWindow(2);
  kit::CloseWindow(2);
}

void ScanScreen::WindowWanted(std::string_view firstDate, std::string& startDate,
                              std::string& endDate) {
  dates::EnterDateWindow(batchMode_, startDate, endDate, firstDate);
}

void ScanScreen::ScanStarted() {
  if (unseen_) return;
  kit::ClearScreen();
  kit::ProgressBox(kProgressOpen, ProgressTitle(), ProgressAttr(), 0);
}

void ScanScreen::ProgressChanged(int percent) {
  if (unseen_) return;
  kit::ProgressBox(kProgressUpdate, ProgressTitle(), ProgressAttr(), percent);
}

void ScanScreen::ScanFinished() {
  if (unseen_) return;
  kit::ProgressBox(kProgressClose, ProgressTitle(), ProgressAttr(), 100);
}

void ScanScreen::TableFull(std::string_view key, std::string_view label) {
  if (!unseen_) ShowTableFull(key, label);
}

// The screen says nothing of the records it gave up; the table-full window speaks for its own.
void ScanScreen::RecordNotCounted(std::int64_t, NotCountedReason) {}

std::string ScanScreen::ProgressTitle() const {
  return "READING " + logName_ + " --  PLEASE STAND BY ";
}

}  // namespace dialsum
