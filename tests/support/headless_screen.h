// A test fixture that starts every test on a fresh headless kit: a blank 80 x 25 colour screen
// with a mouse, no open windows and an empty script.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "kit/headless.h"
#include "kit/kit.h"

class HeadlessScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { screen = &kit::InstallHeadless(); }

  // Writes a distinct character and attribute into every cell, so any change shows.
  static void FillWithPattern() {
    kit::Screen& cells = kit::CurrentScreen();
    for (std::size_t i = 0; i < cells.cells.size(); ++i) {
      cells.cells[i] =
          kit::Cell{static_cast<std::uint8_t>('!' + i % 90), static_cast<std::uint8_t>(i % 251)};
    }
  }

  // Runs a routine until the script runs dry and gives the screen it waited on, as text.
  template <typename Routine>
  static std::string ScreenWhenDry(Routine routine) {
    try {
      routine();
    } catch (const kit::ScriptExhausted& dry) {
      return dry.what();
    }
    ADD_FAILURE() << "the routine ended before the script ran dry";
    return {};
  }

  // The screen as the user saw it at the program's last wait, as UTF-8 text.
  std::string Shown(int row, int col, int length) const {
    return kit::ScreenText(*screen->lastPresented, row, col, length);
  }
  std::string ShownRow(int row) const { return Shown(row, 1, kit::kScreenColumns); }
  int ShownAttr(int row, int col) const { return screen->lastPresented->At(row, col).attr; }

  kit::Headless* screen = nullptr;
};
