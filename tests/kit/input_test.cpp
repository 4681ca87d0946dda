/*
 * Runs the kit's keyboard, mouse and clock calls against a scripted headless back end. Events
 * queued through screen are taken in order by GetKey and MouseState, and screen also exposes the
 * cells, counters and virtual clock that the assertions read. The kit functions work on the back
 * end installed last, so installing another one changes what later calls in the same test see.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "kit/backend.h"
#include "support/headless_screen.h"

namespace {

using InputTest = HeadlessScreenTest;

TEST_F(InputTest, KeysComeFromTypeAheadThenTheScript) {
  screen->TypeAhead({'a'}).Keys({kit::keys::kF1}).Type("b");
  EXPECT_EQ(kit::GetKey(), 'a');
  // Asking twice shows that KeyWaiting takes nothing: the F1 it reports is still there for GetKey.
  EXPECT_EQ(kit::KeyWaiting(), -1);
  EXPECT_EQ(kit::KeyWaiting(), -1);
  EXPECT_EQ(kit::GetKey(), kit::keys::kF1);
  EXPECT_EQ(kit::GetKey(), 'b');
  EXPECT_GE(screen->presents, 2);
}

TEST_F(InputTest, FlushKeysDropsTypeAheadAndLookAheadButNotTheScript) {
  screen->TypeAhead({'x', 'y'}).Type("s");
  EXPECT_EQ(kit::KeyWaiting(), -1);
  kit::FlushKeys();
  EXPECT_EQ(kit::GetKey(), 's');
}

TEST_F(InputTest, ADryScriptThrowsWithTheScreen) {
  // Column 5 leaves four blanks between the bar and the text in the screen dump, which the second
  // search below relies on.
  kit::FastPrint(3, 5, "Where am I", 7);
  try {
    kit::GetKey();
    FAIL() << "GetKey returned without a key";
  } catch (const kit::ScriptExhausted& dry) {
    EXPECT_NE(std::string(dry.what()).find("a key"), std::string::npos);
    EXPECT_NE(std::string(dry.what()).find(" 3|    Where am I"), std::string::npos);
  }
}

TEST_F(InputTest, WaitingForAKeyBehindAMouseEventFailsInsteadOfHanging) {
  screen->Mouse(false, false, 1, 1);
  EXPECT_THROW(kit::GetKey(), kit::ScriptExhausted);
  screen->Keys({'k'});
  int left, right, x, y;
  // The loop has no exit but the exception, so it ends only once the script is dry.
  EXPECT_THROW(for (;;) kit::MouseState(left, right, x, y), kit::ScriptExhausted);
}

TEST_F(InputTest, MouseStatesInEighthsOfACellAndThePointer) {
  EXPECT_EQ(kit::MouseReset(), -1);
  screen->Click(12, 7);
  int left, right, x, y;
  kit::MouseState(left, right, x, y);
  EXPECT_EQ(left, -1);
  EXPECT_EQ(right, 0);
  EXPECT_EQ(x / 8 + 1, 12);
  EXPECT_EQ(y / 8 + 1, 7);
  kit::MouseState(left, right, x, y);
  EXPECT_EQ(left, 0);
  kit::MouseState(left, right, x, y);
  // No event is left, so the position stays where the click was: (12 - 1) * 8 = 88 and (7 - 1) * 8
  // = 48.
  EXPECT_EQ(x, 88);
  EXPECT_EQ(y, 48);

  kit::FastPrint(7, 12, "p", 0x1E);
  EXPECT_EQ(screen->Attr(7, 12), 0x1E);
  kit::MouseShow();
  // The pointer swaps the two halves of the attribute, so 0x1E shows as 0xE1.
  EXPECT_EQ(screen->Attr(7, 12), 0xE1);
  kit::MouseMoveTo(0, 8);
  EXPECT_EQ(screen->Attr(7, 12), 0x1E);
  kit::MouseState(left, right, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 8);
  kit::MouseHide();
  EXPECT_EQ(screen->Attr(2, 1), 7);

  kit::InstallHeadless(25, true, false);
  EXPECT_EQ(kit::MouseReset(), 0);
}

// A terminal tells where its mouse is only with an event: the pointer waits for the first.
TEST_F(InputTest, ThePointerIsDrawnOnceTheMouseIsUsedAndFollowsItsEvents) {
  kit::FastPrint(2, 1, "p", 0x1E);
  kit::FastPrint(12, 30, "q", 0x1E);
  kit::FastPrint(13, 31, "r", 0x1E);
  EXPECT_EQ(kit::MouseReset(), -1);
  int left, right, x, y;
  kit::MouseState(left, right, x, y);
  // With x and y at 0 this gives column 1 and row 10 / 8 + 1 = 2, the cell checked below.
  kit::MouseMoveTo(x, y + 10);  // as the menu drops it
  kit::MouseShow();
  EXPECT_EQ(screen->Attr(2, 1), 0x1E);

  screen->Mouse(false, false, 30, 12).Mouse(true, false, 31, 13);
  // One call takes one event, so the pointer is seen at the first place before it moves on to the
  // second.
  kit::MouseState(left, right, x, y);
  EXPECT_EQ(screen->Attr(12, 30), 0xE1);
  kit::MouseState(left, right, x, y);
  EXPECT_EQ(screen->Attr(12, 30), 0x1E);
  EXPECT_EQ(screen->Attr(13, 31), 0xE1);
  kit::MouseHide();
  EXPECT_EQ(screen->Attr(13, 31), 0x1E);
  EXPECT_EQ(kit::MouseReset(), -1);
  kit::MouseShow();
  EXPECT_EQ(screen->Attr(13, 31), 0xE1) << "a reset keeps where the mouse was seen";
}

TEST_F(InputTest, PausesRunOnTheVirtualClock) {
  kit::WaitTicks(54);
  kit::WaitTicks(0);
  kit::WaitMilliseconds(-5);
  kit::WaitMilliseconds(250);
  EXPECT_EQ(screen->ticksWaited, 54);
  EXPECT_EQ(screen->millisecondsWaited, 250);
  // 54 / 18.2 s is 2967.03 ms; with 250 and 30 that makes 3247.03, which floor cuts to 3247.
  screen->Elapse(30);
  // 54 ticks of 1/18.2 s, 250 ms waited and 30 ms worked
  EXPECT_EQ(std::chrono::floor<std::chrono::milliseconds>(screen->Now().time_since_epoch()),
            std::chrono::milliseconds(3247));
  kit::Beep();
  EXPECT_EQ(screen->beeps, 1);
}

TEST(Unattended, EveryWaitIsAnsweredByEnterAtOnce) {
  kit::InstallBackend(kit::MakeUnattendedBackend());
  EXPECT_EQ(kit::ScreenRows(), 25);
  EXPECT_EQ(kit::MouseReset(), 0);
  EXPECT_EQ(kit::GetKey(), kit::keys::kEnter);
  EXPECT_EQ(kit::KeyWaiting(), -1);
  // Really waited, this would last about 15 hours.
  kit::WaitTicks(1000000);
  kit::OpenWindow(1, 1, 5, 5, 7, 1, 0, 0);
  kit::CloseWindow(0);
}

}  // namespace
