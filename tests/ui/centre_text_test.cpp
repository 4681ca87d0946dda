/*
 * Pins the centring rule: outer blanks are trimmed first, an odd spare blank goes on the right,
 * and text too wide stays whole.
 */
#include <gtest/gtest.h>

#include "ui/menu.h"

namespace {

TEST(CentreText, CentresTheTrimmedTextWithTheOddBlankAfter) {
  EXPECT_EQ(ui::CentreText("Main Menu", 17), "    Main Menu    ");
  EXPECT_EQ(ui::CentreText("  Main Menu ", 17), "    Main Menu    ");
  EXPECT_EQ(ui::CentreText("ab", 5), " ab  ");
  EXPECT_EQ(ui::CentreText("abc", 3), "abc");
  EXPECT_EQ(ui::CentreText("  abcdef  ", 4), "abcdef");
  EXPECT_EQ(ui::CentreText("", 3), "   ");
}

}  // namespace
