// A test fixture that starts every test on a fresh headless kit: a blank 80 x 25 colour screen
// with a mouse, no open windows and an empty script.
#pragma once

#include <gtest/gtest.h>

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

  kit::Headless* screen = nullptr;
};
