#include "dates/pause.h"

#include <gtest/gtest.h>

#include "support/headless_screen.h"

namespace {

using PauseTest = HeadlessScreenTest;

TEST_F(PauseTest, WaitsWholeClockTicks) {
  struct Case {
    float seconds;
    int ticks;
  };
  for (const Case& c :
       {Case{3.0f, 54}, Case{1.0f, 18}, Case{0.5f, 9}, Case{0.01f, 0}, Case{3599.0f, 65501},
        Case{0.0f, 0}, Case{-1.0f, 0}, Case{3600.0f, 0}, Case{1e9f, 0}}) {
    screen = &kit::InstallHeadless();
    dates::PauseSeconds(c.seconds);
    EXPECT_EQ(screen->ticksWaited, c.ticks) << c.seconds;
  }
}

}  // namespace
